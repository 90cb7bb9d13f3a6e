#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace sea::test {

// A fresh directory for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = ::testing::TempDir() + "sea-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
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
inline ProcessResult runGame(const std::string& args, const std::string& input,
                             const std::filesystem::path& scratch) {
  auto in = scratch / "stdin.txt", err = scratch / "stderr.txt";
  std::ofstream(in) << input;
  std::string command =
      std::string(SEA_BINARY) + " " + args + " < '" + in.string() + "' 2> '" + err.string() + "'";
  ProcessResult result;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return result;
  char buf[65536];
  std::string text;
  while (std::size_t n = fread(buf, 1, sizeof buf, out))
    text.append(buf, n);
  int status = pclose(out);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    result.answers.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  std::stringstream e;
  e << std::ifstream(err).rdbuf();
  result.errors = e.str();
  return result;
}

}  // namespace sea::test
