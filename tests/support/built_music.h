#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "backends/portable/sound_samples.h"
#include "runtime/scene_definition.h"

namespace sea::test {

// A tune's recording as the build rendered it, and the note the renderer wrote beside it (its
// loop's length in samples, its rate, its level and peak).
std::filesystem::path builtTunePath(const MusicDef& tune);
nlohmann::json builtTuneNote(const MusicDef& tune);
// The recording decoded at `rate` (empty, with a test failure, when it cannot be).
Samples builtTune(const MusicDef& tune, int rate);

// How loud a sound is where it is loudest, in dB of full scale: the RMS of its loudest 50 ms
// (as sox's "RMS Pk"), after a high-pass at 100 Hz (a rumble is heard less than its level says).
// Sounds of the same figure sound about as loud, whether a short click or a long swell.
double loudnessDb(const Samples& samples, int rate);

}  // namespace sea::test
