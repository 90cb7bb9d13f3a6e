/*
 * Plays an MP3 held in memory through libmpg123, as mono 16-bit samples. open loads the file, sets
 * up the decoder and checks that sound comes out; the decoder then pulls its bytes back through
 * readFile and seekFile, which share the position at_. decode gives samples up to the end of one
 * pass, and read joins passes into an endless loop on top of it. decodeMusicFile uses the same
 * stream to collect a single pass.
 */
#include "backends/sdl/music_file.h"

#include <mpg123.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sea {

std::unique_ptr<MusicStream> MusicStream::open(const std::filesystem::path& file, int sampleRate,
                                               std::string& error) {
  // From here on the stream owns the decoder, so every early return frees it through the
  // destructor.
  std::unique_ptr<MusicStream> stream(new MusicStream());
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  stream->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int status = MPG123_OK;
  stream->handle_ = mpg123_new(nullptr, &status);
  if (!stream->handle_) {
    error = std::string("cannot decode MP3: ") + mpg123_plain_strerror(status);
    return nullptr;
  }
  mpg123_handle* h = stream->handle_;
  // Gapless: the encoder's delay and padding, which its header records, are left out. Only the
  // output rate and mono 16-bit samples are allowed, so the decoder mixes down and resamples.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(h);
  // The order matters: the format and the reader callbacks must be set before the handle is
  // opened. The callbacks get the stream's own address, which stays the same as the unique_ptr
  // moves. The scan walks all the frames, so later seeks and the length are exact.
  if (mpg123_format(h, sampleRate, MPG123_MONO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
      mpg123_replace_reader_handle(h, &MusicStream::readFile, &MusicStream::seekFile, nullptr) !=
          MPG123_OK ||
      mpg123_open_handle(h, stream.get()) != MPG123_OK || mpg123_scan(h) != MPG123_OK) {
    error = file.string() + ": " + mpg123_strerror(h);
    return nullptr;
  }
  // A trial decode tells a file with sound from one without; the rewind after it gives these
  // samples back to the first listener.
  std::int16_t first[64];
  if (stream->decode(first, std::size(first)) == 0) {
    error = file.string() + ": no sound in it";
    return nullptr;
  }
  stream->rewind();
  return stream;
}

MusicStream::~MusicStream() {
  if (!handle_) return;
  mpg123_close(handle_);
  mpg123_delete(handle_);
}

ssize_t MusicStream::readFile(void* self, void* into, std::size_t bytes) {
  auto& s = *static_cast<MusicStream*>(self);
  // At the end of the file n is 0, which mpg123 takes as end of input.
  std::size_t n = std::min(bytes, s.file_.size() - s.at_);
  std::copy_n(s.file_.begin() + static_cast<std::ptrdiff_t>(s.at_), n,
              static_cast<unsigned char*>(into));
  s.at_ += n;
  return static_cast<ssize_t>(n);
}

off_t MusicStream::seekFile(void* self, off_t offset, int whence) {
  auto& s = *static_cast<MusicStream*>(self);
  off_t base = whence == SEEK_SET   ? 0
               : whence == SEEK_CUR ? static_cast<off_t>(s.at_)
                                    : static_cast<off_t>(s.file_.size());
  off_t to = base + offset;
  // A target outside the file leaves the position as it was. The end itself is allowed.
  if (to < 0 || to > static_cast<off_t>(s.file_.size())) return -1;
  s.at_ = static_cast<std::size_t>(to);
  return to;
}

void MusicStream::rewind() {
  // A failed seek counts as an ended pass, so decode gives 0 and read falls back to silence
  // instead of looping.
  ended_ = mpg123_seek(handle_, 0, SEEK_SET) < 0;
}

std::size_t MusicStream::decode(std::int16_t* out, std::size_t count) {
  std::size_t made = 0;
  while (made < count && !ended_) {
    std::size_t got = 0;
    int status = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out + made),
                             (count - made) * sizeof(std::int16_t), &got);
    made += got / sizeof(std::int16_t);
    // MPG123_NEW_FORMAT only announces the format, often with no samples, so decoding goes on. Any
    // other status ends the pass, after the samples that came with it are counted.
    if (status != MPG123_OK && status != MPG123_NEW_FORMAT) ended_ = true;
  }
  return made;
}

void MusicStream::read(std::int16_t* out, std::size_t count) {
  // With 30 samples left in the pass and 100 asked for, 30 come from here and 70 from the start of
  // the next pass. A tune shorter than the request is repeated until it is filled.
  std::size_t made = decode(out, count);
  // At the end of a pass the next one starts; a pass that gives nothing leaves silence.
  while (made < count) {
    rewind();
    std::size_t more = decode(out + made, count - made);
    if (more == 0) return std::fill(out + made, out + count, std::int16_t{0});
    made += more;
  }
}

DecodedMusic decodeMusicFile(const std::filesystem::path& file, int sampleRate) {
  DecodedMusic out;
  auto stream = MusicStream::open(file, sampleRate, out.error);
  if (!stream) return out;
  std::int16_t block[4096];
  while (std::size_t got = stream->decode(block, std::size(block)))
    out.samples.insert(out.samples.end(), block, block + got);
  return out;
}

}  // namespace sea
