/*
 * Gives the loader the text of a scene file and the canonical path of an include. Both functions
 * return an empty optional on success and an error text on failure, and pass their result back
 * through the last parameter. Type and size are checked on the open descriptor, so they describe
 * the very file that is then read.
 */
#include "runtime/scene_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sea {
namespace {

namespace fs = std::filesystem;

// Closes a file descriptor when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string systemError() {
  return std::strerror(errno);
}

std::string tooLarge() {
  return "larger than " + std::to_string(kMaxSceneFileBytes >> 20) + " MiB";
}

}  // namespace

std::optional<std::string> readSceneFile(const fs::path& path, std::string& text) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd() < 0) return systemError();
  struct stat info;
  if (fstat(file.fd(), &info) != 0) return systemError();
  if (!S_ISREG(info.st_mode)) return std::string("not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxSceneFileBytes) return tooLarge();
  // Cleared only after the checks, so an early refusal leaves the caller's text as it was; a
  // failed read can leave part of the file in it.
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.fd(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError();
    if (got == 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same bound.
    if (text.size() > kMaxSceneFileBytes) return tooLarge();
  }
}

std::optional<std::string> resolveInclude(const fs::path& path, const fs::path& root,
                                          fs::path& resolved) {
  std::error_code failure;
  resolved = fs::canonical(path, failure);
  if (failure) return failure.message();
  // With root /s, /s/ui/a.json gives ui/a.json and passes; /t/a.json gives ../t/a.json and is
  // refused.
  const fs::path inside = resolved.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") {
    return "outside the scene's folder " + root.string();
  }
  return std::nullopt;
}

}  // namespace sea
