/*
 * Runs a shell command as a child process and talks to it over two pipes, one line per command and
 * one per answer. Output is gathered in a buffer that outlives single reads, so an answer may
 * arrive in pieces or together with others. The process id doubles as the state: it is positive
 * while there is a child to wait for and -1 otherwise.
 */
#include "support/driver_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sea::test {

DriverProcess::DriverProcess(const std::string& shellCommand, const std::string& errors) {
  signal(SIGPIPE, SIG_IGN);  // a write to a game that died fails instead of ending the test
  int in[2], out[2];
  // On failure pid_ stays -1 and started() is false. O_CLOEXEC keeps the child from holding the
  // write end of its own input, which would hide the end of that input from it.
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

DriverProcess::~DriverProcess() {
  kill();
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

bool DriverProcess::write(const std::string& lines) {
  std::size_t sent = 0;
  while (sent < lines.size()) {
    // A pipe may take only part of the data, so the rest is sent in further rounds.
    const ssize_t n = ::write(input_, lines.data() + sent, lines.size() - sent);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<nlohmann::json> DriverProcess::answer(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      // Parsing does not throw: a line that is not JSON comes back as a discarded value, not as an
      // empty optional.
      return nlohmann::json::parse(line, nullptr, false);
    }
    // The time left is worked out anew each round, so output that trickles in without a line end
    // cannot stretch the wait.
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

std::optional<nlohmann::json> DriverProcess::send(const std::string& line) {
  if (!write(line + "\n")) return std::nullopt;
  return answer();
}

int DriverProcess::finish() {
  // The input is closed before the wait, because a game still waiting for commands would not exit.
  close(input_);
  input_ = -1;
  int status = 0;
  if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void DriverProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  // Reaping the child leaves no zombie, and clearing pid_ keeps a later call from signalling a
  // reused id.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace sea::test
