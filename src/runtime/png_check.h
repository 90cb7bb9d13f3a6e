#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sea {

// The largest picture side a scene may draw, in pixels.
constexpr int kLargestImageSide = 8192;

// Checks that `bytes` hold one whole PNG picture: the signature, a sound header, every chunk
// whole and matching its checksum, the data and the end. Sets its size; an error text when it
// is no such picture. The pixels themselves are left to the back-end's decoder.
std::optional<std::string> checkPng(const std::vector<unsigned char>& bytes, int& width,
                                    int& height);

}  // namespace sea
