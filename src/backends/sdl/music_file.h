#pragma once

#include <filesystem>
#include <string>

#include "backends/portable/sound_samples.h"

namespace sea {

// A tune's recording decoded whole, mono, at `sampleRate` (resampled when the file has another),
// exactly as long as the sound the encoder was given: its delay and padding are left out.
struct DecodedMusic {
  Pcm16 samples;
  std::string error;  // why nothing was decoded; empty when it was
};
DecodedMusic decodeMusicFile(const std::filesystem::path& file, int sampleRate);

}  // namespace sea
