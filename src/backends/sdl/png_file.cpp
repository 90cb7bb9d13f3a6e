#include "backends/sdl/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace sea {
namespace {

// zlib's fastest level with the "sub" filter: a screenshot encodes in a few milliseconds and is
// still a fraction of its raw size.
constexpr int kCompressionLevel = 1;

std::string failure(const std::string& path, const std::string& why) {
  return "cannot write the PNG '" + path + "': " + why;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// The surface's pixels as an RGB PNG in memory; false with `error` set on failure.
bool encode(SDL_Surface* surface, std::vector<unsigned char>& out, std::string& error) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool done = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(argb->w), static_cast<png_uint_32>(argb->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // ARGB8888 lies in memory as B, G, R, A: RGB in reverse with a filler byte after.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < argb->h; ++y)
      png_write_row(png, static_cast<png_bytep>(argb->pixels) + y * argb->pitch);
    png_write_end(png, nullptr);
    done = true;
  } else {
    error = "the PNG encoder failed";
  }
  png_destroy_write_struct(&png, &info);
  if (argb != surface) SDL_FreeSurface(argb);
  return done;
}

}  // namespace

std::string writePngFile(SDL_Surface* surface, const std::string& path) {
  std::vector<unsigned char> encoded;
  std::string encodeError;
  if (!encode(surface, encoded, encodeError)) return failure(path, encodeError);

  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return failure(path, std::strerror(errno));
  std::size_t written = 0;
  while (written < encoded.size()) {
    const ssize_t n = write(fd, encoded.data() + written, encoded.size() - written);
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
