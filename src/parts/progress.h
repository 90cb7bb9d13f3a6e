#pragma once

namespace sea {

// The game's progress as flags: one per saved key (the key is the flag's name), and the flags
// that follow from saved ones, which a continue sets. The parts of Item share this one record,
// which the save, the continue's loads and restores, the reset and the hint stages read.
struct Progress {
#define SEA_PROGRESS_KEY(flag, resetPlace) bool flag = false;
#include "parts/progress_keys.def"
#define SEA_DERIVED_FLAG(flag) bool flag = false;
#include "parts/derived_flags.def"
};

}  // namespace sea
