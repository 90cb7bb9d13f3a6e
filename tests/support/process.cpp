/*
 * Runs the game binary through the shell and collects its exit code, its output lines as JSON and
 * its error text. runGame keeps the input and the errors in files in the scratch directory, so
 * only standard output passes through the pipe.
 */
#include "support/process.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sea::test {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScratchDir::ScratchDir() {
  std::string pattern = ::testing::TempDir() + "sea-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ProcessResult runGame(const std::string& args, const std::string& input,
                      const std::filesystem::path& scratch) {
  auto in = scratch / "stdin.txt", err = scratch / "stderr.txt";
  // The temporary stream closes at the end of the statement, so the input is written out before
  // the command starts.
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
    // A line that is not JSON becomes a discarded value instead of an exception, so answers still
    // match lines one to one.
    result.answers.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  std::stringstream e;
  e << std::ifstream(err).rdbuf();
  result.errors = e.str();
  return result;
}

}  // namespace sea::test
