#include "backends/sdl/png_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace sea {
namespace {

// zlib's fastest level with the "sub" filter: a screenshot encodes in a few milliseconds and is
// still a fraction of its raw size.
constexpr int kCompressionLevel = 1;
// Bands of rows are filtered and compressed side by side, each on a thread of its own, and their
// deflate data joined into the one zlib stream a PNG holds.
constexpr unsigned kMostBands = 8;
constexpr int kLeastBandRows = 64;
// Rows filtered at a time before they are compressed.
constexpr int kRowsPerChunk = 16;
constexpr int kFilterSub = 1;

using Bytes = std::vector<unsigned char>;

std::string failure(const std::string& path, const std::string& why) {
  return "cannot write the PNG '" + path + "': " + why;
}

struct Band {
  int top = 0, bottom = 0;
  Bytes deflated;
  uLong adler = 1;  // of the filtered rows
  bool done = false;
};

// Where R, G and B lie in an ARGB8888 pixel in memory: B, G, R, A on a little-endian machine.
constexpr bool kLittle = SDL_BYTEORDER == SDL_LIL_ENDIAN;
constexpr int kRed = kLittle ? 2 : 1, kGreen = kLittle ? 1 : 2, kBlue = kLittle ? 0 : 3;

// One row as its filter byte and the "sub" filter's differences of R, G, B.
void filterRow(const std::uint8_t* pixels, int width, unsigned char* out) {
  *out++ = kFilterSub;
  std::uint8_t r = 0, g = 0, b = 0;
  for (int x = 0; x < width; ++x, pixels += 4, out += 3) {
    out[0] = static_cast<unsigned char>(pixels[kRed] - r);
    out[1] = static_cast<unsigned char>(pixels[kGreen] - g);
    out[2] = static_cast<unsigned char>(pixels[kBlue] - b);
    r = pixels[kRed];
    g = pixels[kGreen];
    b = pixels[kBlue];
  }
}

// Compresses what is in `z` with `flush`, appending the output to `out`; false on failure.
bool deflateInto(z_stream& z, int flush, Bytes& out) {
  unsigned char chunk[16384];
  int status = Z_OK;
  do {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    status = deflate(&z, flush);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return false;
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
  } while (z.avail_in > 0 || z.avail_out == 0);
  return flush != Z_FINISH || status == Z_STREAM_END;
}

// Filters and compresses the band's rows as raw deflate data. Every band but the last ends on a
// byte boundary without a final block, so that the next band's data can follow it.
void compressBand(const SDL_Surface* argb, bool last, Band& band) {
  z_stream z{};
  if (deflateInit2(&z, kCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  try {
    const std::size_t stride = 1 + 3 * static_cast<std::size_t>(argb->w);
    Bytes filtered(stride * kRowsPerChunk);
    bool ok = true;
    for (int y = band.top; y < band.bottom && ok; y += kRowsPerChunk) {
      const int rows = std::min(kRowsPerChunk, band.bottom - y);
      for (int k = 0; k < rows; ++k) {
        filterRow(static_cast<const std::uint8_t*>(argb->pixels) + (y + k) * argb->pitch, argb->w,
                  filtered.data() + k * stride);
      }
      z.next_in = filtered.data();
      z.avail_in = static_cast<uInt>(rows * stride);
      band.adler = adler32(band.adler, filtered.data(), z.avail_in);
      ok = deflateInto(z, Z_NO_FLUSH, band.deflated);
    }
    band.done = ok && deflateInto(z, last ? Z_FINISH : Z_SYNC_FLUSH, band.deflated);
  } catch (const std::bad_alloc&) {
    band.done = false;
  }
  deflateEnd(&z);
}

// The bands, compressed side by side (on this thread alone where no other can be started).
std::vector<Band> compressBands(const SDL_Surface* argb) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostBands);
  const int count = std::clamp(argb->h / kLeastBandRows, 1, static_cast<int>(threads));
  std::vector<Band> bands(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    bands[k].top = argb->h * k / count;
    bands[k].bottom = argb->h * (k + 1) / count;
  }
  std::vector<std::thread> workers;
  for (int k = 1; k < count; ++k) {
    try {
      workers.emplace_back(compressBand, argb, k == count - 1, std::ref(bands[k]));
    } catch (const std::system_error&) {
      compressBand(argb, k == count - 1, bands[k]);
    }
  }
  compressBand(argb, count == 1, bands[0]);
  for (std::thread& t : workers)
    t.join();
  return bands;
}

void putBig32(Bytes& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                         static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
}

// A chunk: its length, type and data, and the CRC of type and data.
void putChunk(Bytes& out, const char* type, const Bytes& data) {
  putBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typed = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, static_cast<std::uint32_t>(
                    crc32(0, out.data() + typed, static_cast<uInt>(out.size() - typed))));
}

// The surface's pixels as an 8-bit RGB PNG in memory; false with `error` set on failure.
bool encode(SDL_Surface* surface, Bytes& out, std::string& error) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  std::vector<Band> bands = compressBands(argb);
  const bool compressed =
      std::all_of(bands.begin(), bands.end(), [](const Band& b) { return b.done; });
  const std::size_t stride = 1 + 3 * static_cast<std::size_t>(argb->w);
  Bytes header;
  putBig32(header, static_cast<std::uint32_t>(argb->w));
  putBig32(header, static_cast<std::uint32_t>(argb->h));
  // 8 bits a channel, RGB, deflate, adaptive filtering, not interlaced.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  if (argb != surface) SDL_FreeSurface(argb);
  if (!compressed) {
    error = "the PNG encoder failed";
    return false;
  }
  // A zlib stream: its header (deflate, a 32 KiB window, the fastest level), the bands' data,
  // and the Adler-32 of everything compressed.
  Bytes image{0x78, 0x01};
  uLong adler = 1;
  for (const Band& b : bands) {
    image.insert(image.end(), b.deflated.begin(), b.deflated.end());
    adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(stride * (b.bottom - b.top)));
  }
  putBig32(image, static_cast<std::uint32_t>(adler));
  out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", image);
  putChunk(out, "IEND", {});
  return true;
}

}  // namespace

std::string writePngFile(SDL_Surface* surface, const std::string& path) {
  Bytes encoded;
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
