#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sea::test {

// The game in driver mode as a child process of the test, talked to one line at a time. It is
// started through the shell (so a test may set limits first) and stopped, by its own id, when
// the test is done with it.
class DriverProcess {
 public:
  // Runs `shellCommand`, which ends by starting the game, with its standard error in `errors`.
  DriverProcess(const std::string& shellCommand, const std::string& errors) {
    signal(SIGPIPE, SIG_IGN);  // a write to a game that died fails instead of ending the test
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
      execl("/bin/sh", "sh", "-c", shellCommand.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~DriverProcess() {
    kill();
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
  }
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Writes lines of commands without waiting for their answers.
  bool write(const std::string& lines) {
    std::size_t sent = 0;
    while (sent < lines.size()) {
      const ssize_t n = ::write(input_, lines.data() + sent, lines.size() - sent);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // The next answer, waiting at most `patience` for it; none at the end of the output or when
  // the time is up.
  std::optional<nlohmann::json> answer(
      std::chrono::milliseconds patience = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      if (auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return nlohmann::json::parse(line, nullptr, false);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd ready{output_, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
        return std::nullopt;
      char chunk[65536];
      const ssize_t n = read(output_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  // Sends one command and returns its answer.
  std::optional<nlohmann::json> send(const std::string& line) {
    if (!write(line + "\n")) return std::nullopt;
    return answer();
  }
  // Ends the input and waits for the exit; the exit code, or -1 when it did not exit.
  int finish() {
    close(input_);
    input_ = -1;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Kills it at once, as a crash or a power cut would; what it wrote stays readable.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffer_;
};

}  // namespace sea::test
