#include "backends/sdl/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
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

// Where libpng's output goes, and why it stopped.
struct Output {
  int fd;
  char error[200] = "";
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* out = static_cast<Output*>(png_get_error_ptr(png));
  std::snprintf(out->error, sizeof out->error, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  while (length > 0) {
    const ssize_t n = write(out->fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) png_error(png, n < 0 ? std::strerror(errno) : "nothing was written");
    data += n;
    length -= static_cast<png_size_t>(n);
  }
}

void flushNothing(png_structp) {}

// Writes the ARGB8888 surface to `out` as an 8-bit RGB PNG; false with out.error set on failure.
// Nothing here may need a destructor run: libpng leaves a failure by a long jump back to setjmp.
bool encode(SDL_Surface* argb, const std::vector<png_bytep>& rows, Output& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(out.error, sizeof out.error, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, writeBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(argb->w), static_cast<png_uint_32>(argb->h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  // An ARGB8888 pixel is B, G, R, A in memory on a little-endian machine, A, R, G, B on a
  // big-endian one; the alpha byte is left out.
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string writePngFile(SDL_Surface* surface, const std::string& path) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return failure(path, SDL_GetError());
  std::vector<png_bytep> rows(static_cast<std::size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y)
    rows[y] = static_cast<png_bytep>(argb->pixels) + y * argb->pitch;

  Output out{open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644)};
  std::string error;
  if (out.fd < 0) {
    error = std::strerror(errno);
  } else {
    if (!encode(argb, rows, out)) error = out.error;
    if (close(out.fd) != 0 && error.empty()) error = std::strerror(errno);
  }
  if (argb != surface) SDL_FreeSurface(argb);
  return error.empty() ? "" : failure(path, error);
}

SDL_Surface* decodePng(const void* bytes, std::size_t size, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    error = image.message;
    return nullptr;
  }
  // ARGB8888 is B, G, R, A in memory on a little-endian machine.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                     static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    png_image_free(&image);
    error = SDL_GetError();
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    error = image.message;
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace sea
