#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sea {

// The largest scene file read; the shipped files are well under 100 KB each.
constexpr std::size_t kMaxSceneFileBytes = 16 << 20;

// Reads a whole scene file: a regular file of at most kMaxSceneFileBytes (a device, a FIFO or a
// folder is refused without reading from it). An error text on failure.
std::optional<std::string> readSceneFile(const std::filesystem::path& path, std::string& text);

// Resolves an include against the folder of the scene (`root`, canonical): the canonical path
// of the file when it exists inside that folder, or an error text.
std::optional<std::string> resolveInclude(const std::filesystem::path& path,
                                          const std::filesystem::path& root,
                                          std::filesystem::path& resolved);

}  // namespace sea
