#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

namespace sea {

// Writes `surface` as a PNG file at `path`, checking every write and the close, so that a full
// disk or a device that takes nothing is reported: an error text, or empty on success.
std::string writePngFile(SDL_Surface* surface, const std::string& path);

// The PNG held in `bytes` as a new ARGB8888 surface with straight alpha, whatever its colour
// type and depth; null with `error` saying why when it does not decode.
SDL_Surface* decodePng(const void* bytes, std::size_t size, std::string& error);

}  // namespace sea
