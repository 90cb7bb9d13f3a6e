#include "backends/sdl/png_file.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sea {
namespace {

// The encoded picture, kept in memory by an SDL stream that grows as it is written.
struct Encoded {
  std::vector<unsigned char> bytes;
  std::size_t at = 0;
};

Encoded& encodedOf(SDL_RWops* stream) {
  return *static_cast<Encoded*>(stream->hidden.unknown.data1);
}

Sint64 streamSize(SDL_RWops* stream) {
  return static_cast<Sint64>(encodedOf(stream).bytes.size());
}

Sint64 streamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  Encoded& e = encodedOf(stream);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(e.at)
                                              : static_cast<Sint64>(e.bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  e.at = static_cast<std::size_t>(base + offset);
  return static_cast<Sint64>(e.at);
}

std::size_t streamRead(SDL_RWops*, void*, std::size_t, std::size_t) {
  return 0;
}

std::size_t streamWrite(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
  Encoded& e = encodedOf(stream);
  const std::size_t length = size * count;
  if (e.bytes.size() < e.at + length) e.bytes.resize(e.at + length);
  std::memcpy(e.bytes.data() + e.at, data, length);
  e.at += length;
  return count;
}

int streamClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

std::string failure(const std::string& path, const std::string& why) {
  return "cannot write the PNG '" + path + "': " + why;
}

}  // namespace

std::string writePngFile(SDL_Surface* surface, const std::string& path) {
  Encoded encoded;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return failure(path, SDL_GetError());
  stream->size = streamSize;
  stream->seek = streamSeek;
  stream->read = streamRead;
  stream->write = streamWrite;
  stream->close = streamClose;
  stream->hidden.unknown.data1 = &encoded;
  if (IMG_SavePNG_RW(surface, stream, 1) != 0) return failure(path, IMG_GetError());

  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return failure(path, std::strerror(errno));
  std::size_t written = 0;
  while (written < encoded.bytes.size()) {
    const ssize_t n = write(fd, encoded.bytes.data() + written, encoded.bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? std::strerror(errno) : "nothing was written";
      close(fd);
      return failure(path, why);
    }
    written += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) return failure(path, std::strerror(errno));
  return "";
}

}  // namespace sea
