#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sea::test {

// What a file holds, byte for byte; empty when it cannot be read.
std::string bytesOf(const std::filesystem::path& file);

// A fresh directory for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ProcessResult {
  int exitCode = -1;
  std::vector<nlohmann::json> answers;  // one per line of standard output
  std::string errors;                   // standard error
};

// Runs the game binary with `args`, feeding `input` on standard input.
ProcessResult runGame(const std::string& args, const std::string& input,
                      const std::filesystem::path& scratch);

}  // namespace sea::test
