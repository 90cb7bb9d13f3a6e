#pragma once

#include <sys/types.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sea::test {

// The game in driver mode as a child process of the test, talked to one line at a time. It is
// started through the shell (so a test may set limits first) and stopped, by its own id, when
// the test is done with it.
class DriverProcess {
 public:
  // Runs `shellCommand`, which ends by starting the game, with its standard error in `errors`.
  DriverProcess(const std::string& shellCommand, const std::string& errors);
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Writes lines of commands without waiting for their answers.
  bool write(const std::string& lines);
  // The next answer, waiting at most `patience` for it; none at the end of the output or when
  // the time is up.
  std::optional<nlohmann::json> answer(
      std::chrono::milliseconds patience = std::chrono::seconds(60));
  // Sends one command and returns its answer.
  std::optional<nlohmann::json> send(const std::string& line);
  // Ends the input and waits for the exit; the exit code, or -1 when it did not exit.
  int finish();
  // Kills it at once, as a crash or a power cut would; what it wrote stays readable.
  void kill();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffer_;
};

}  // namespace sea::test
