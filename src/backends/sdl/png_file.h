#pragma once

#include <SDL.h>

#include <string>

namespace sea {

// Writes `surface` as a PNG file at `path`, checking every write and the close, so that a full
// disk or a device that takes nothing is reported: an error text, or empty on success.
std::string writePngFile(SDL_Surface* surface, const std::string& path);

}  // namespace sea
