#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/portable/sound_mixer.h"
#include "backends/portable/sound_samples.h"

struct mpg123_handle_struct;

namespace sea {

// A tune's recording decoded as it plays: the file is held in memory as it is (a tenth of its
// samples' size) and decoded a block at a time, mono, at `sampleRate` (resampled when the file
// has another), each pass exactly as long as the sound the encoder was given: its delay and
// padding are left out, so that the loop has no gap.
class MusicStream final : public TuneStream {
 public:
  // Null with `error` naming the file when it cannot be read or holds no sound.
  static std::unique_ptr<MusicStream> open(const std::filesystem::path& file, int sampleRate,
                                           std::string& error);
  ~MusicStream() override;
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  void rewind() override;
  void read(std::int16_t* out, std::size_t count) override;
  // Up to `count` samples of this pass; fewer at its end (0 after it).
  std::size_t decode(std::int16_t* out, std::size_t count);

 private:
  MusicStream() = default;
  static ssize_t readFile(void* self, void* into, std::size_t bytes);
  static off_t seekFile(void* self, off_t offset, int whence);

  mpg123_handle_struct* handle_ = nullptr;
  std::vector<unsigned char> file_;
  std::size_t at_ = 0;  // of the file, as the decoder reads it
  bool ended_ = false;
};

// A tune's recording decoded whole, one pass, as MusicStream plays it.
struct DecodedMusic {
  Pcm16 samples;
  std::string error;  // why nothing was decoded; empty when it was
};
DecodedMusic decodeMusicFile(const std::filesystem::path& file, int sampleRate);

}  // namespace sea
