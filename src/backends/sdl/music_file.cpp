#include "backends/sdl/music_file.h"

#include <mpg123.h>

#include <memory>

namespace sea {
namespace {

struct HandleCloser {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

std::string failure(mpg123_handle* handle, const std::filesystem::path& file) {
  return file.string() + ": " + mpg123_strerror(handle);
}

}  // namespace

DecodedMusic decodeMusicFile(const std::filesystem::path& file, int sampleRate) {
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return {{}, std::string("cannot decode MP3: ") + mpg123_plain_strerror(error)};
  mpg123_handle* h = handle.get();
  // Gapless: the encoder's delay and padding, which its header records, are left out. Only the
  // output rate and mono 16-bit samples are allowed, so the decoder mixes down and resamples.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(h);
  if (mpg123_format(h, sampleRate, MPG123_MONO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
      mpg123_open(h, file.c_str()) != MPG123_OK || mpg123_scan(h) != MPG123_OK) {
    return {{}, failure(h, file)};
  }
  DecodedMusic out;
  if (off_t length = mpg123_length(h); length > 0) out.samples.reserve(length);
  std::vector<unsigned char> block(mpg123_outblock(h));
  for (;;) {
    std::size_t got = 0;
    int status = mpg123_read(h, block.data(), block.size(), &got);
    const auto* samples = reinterpret_cast<const std::int16_t*>(block.data());
    out.samples.insert(out.samples.end(), samples, samples + got / sizeof(std::int16_t));
    if (status == MPG123_DONE) break;
    if (status != MPG123_OK && status != MPG123_NEW_FORMAT) return {{}, failure(h, file)};
  }
  if (out.samples.empty()) out.error = file.string() + ": no sound in it";
  return out;
}

}  // namespace sea
