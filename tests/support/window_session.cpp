/*
 * Gives window tests a process runner, a private Xvfb server and ways to look at its screen.
 * VirtualDisplay starts the server through Spawned and learns its display number from a pipe; run
 * then hands that number to each shell command. findWindow and captureWhen poll through run until
 * a deadline, and screen captures are unpacked by decodeXwd. loadPng brings a file into the same
 * 0xRRGGBB pixels.
 */
#include "support/window_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "backends/sdl/png_file.h"
#include "support/process.h"

extern char** environ;

namespace sea::test {

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  // Copied before the change, because setenv may invalidate the pointer from getenv. An empty old_
  // means the variable was not set, which the destructor restores by unsetting it.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

Spawned::Spawned(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& env,
                 const std::filesystem::path& output) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // An inherited variable that `env` also names is dropped, so the child sees one value for it.
    if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
  }
  for (const auto& [name, value] : env)
    envText.push_back(name + "=" + value);
  std::vector<char*> args, envp;
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Pointers are taken only once envText is complete: growing the vector could move the strings
  // and leave them dangling.
  for (auto& e : envText)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of descriptor 1, so that errors land in the same file as the output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

// waitpid returns 0 while the child lives. Otherwise it has reaped the child, and the id is
// forgotten because the system may give it to another process.
bool Spawned::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

void Spawned::stop() {
  if (!running()) return;
  kill(pid_, SIGTERM);
  // Up to 50 waits of 100 ms, about 5 seconds, to end on SIGTERM before SIGKILL. The call to
  // running() also reaps the child.
  for (int k = 0; k < 50 && running(); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

VirtualDisplay::VirtualDisplay(const std::filesystem::path& log) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // A number of at least 3 stays clear of descriptors 0 to 2, which Spawned redirects in the
  // child.
  int writeEnd = fcntl(fds[1], F_DUPFD, 3);  // without close-on-exec: Xvfb writes to it
  close(fds[1]);
  server_.emplace(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(writeEnd), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp", "-noreset"},
      std::map<std::string, std::string>{}, log);
  // With this copy closed, a server that dies ends the pipe and the read below returns 0 instead
  // of leaving the loop to its deadline.
  close(writeEnd);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The number may come in pieces and is complete at its newline: "99\n" becomes ":99". On a
  // timeout or an early end name_ stays empty, and so ready() is false.
  while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[16];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') != std::string::npos) name_ = ":" + number.substr(0, number.find('\n'));
}

std::string VirtualDisplay::run(const std::string& command) const {
  std::string text;
  FILE* out = popen(("DISPLAY=" + name_ + " timeout 20 " + command).c_str(), "r");
  if (!out) return text;
  char buf[65536];
  while (std::size_t n = fread(buf, 1, sizeof buf, out))
    text.append(buf, n);
  pclose(out);
  return text;
}

// The k-th 32-bit word, highest byte first: k = 4 reads bytes 16 to 19. The cast to unsigned char
// keeps bytes above 127 from being sign-extended.
std::uint32_t VirtualDisplay::field(const std::string& d, std::size_t k) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[i]));
  };
  return b(4 * k) << 24 | b(4 * k + 1) << 16 | b(4 * k + 2) << 8 | b(4 * k + 3);
}

// The position of the mask's lowest set bit: 0xFF00 gives 8. A zero mask gives 0.
int VirtualDisplay::shift(std::uint32_t mask) {
  int s = 0;
  while (mask && !(mask >> s & 1))
    ++s;
  return s;
}

Image VirtualDisplay::decodeXwd(const std::string& d) {
  Image image;
  if (d.size() < 100) return image;
  std::uint32_t headerSize = field(d, 0), width = field(d, 4), height = field(d, 5),
                byteOrder = field(d, 7), bitsPerPixel = field(d, 11), bytesPerLine = field(d, 12),
                red = field(d, 14), green = field(d, 15), blue = field(d, 16),
                colours = field(d, 19);
  // Pixels follow the header and 12 bytes for each colour entry: a header of 160 with 256 colours
  // puts them at 160 + 3072 = 3232.
  std::size_t offset = headerSize + colours * 12, bytes = bitsPerPixel / 8;
  if (bytes < 3 || d.size() < offset + std::size_t{bytesPerLine} * height) return image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      std::size_t at = offset + y * bytesPerLine + x * bytes;
      std::uint32_t v = 0;
      for (std::size_t i = 0; i < bytes; ++i) {
        auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + i]));
        // Order 0 puts the first byte lowest, so 33 22 11 (hex) reads as 0x112233; any other order
        // puts it highest.
        v |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytes - 1 - i));
      }
      auto channel = [&](std::uint32_t mask) { return (v & mask) >> shift(mask) & 0xFF; };
      image.pixels.push_back(channel(red) << 16 | channel(green) << 8 | channel(blue));
    }
  }
  return image;
}

std::optional<WindowPlace> findWindow(const VirtualDisplay& display, const std::string& title,
                                      std::chrono::seconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string id = display.run("xdotool search --onlyvisible --name '" + title + "'");
    if (!id.empty()) {
      std::string shell =
          display.run("xdotool getwindowgeometry --shell " + id.substr(0, id.find('\n')));
      WindowPlace p;
      p.id = id.substr(0, id.find('\n'));
      // The skipped WINDOW value is not counted, so 4 means that place and size were all read.
      // Anything less is tried again.
      if (std::sscanf(shell.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &p.x, &p.y, &p.w,
                      &p.h) == 4 &&
          p.w > 0) {
        return p;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return std::nullopt;
}

Image captureWhen(const VirtualDisplay& display, const std::function<bool(const Image&)>& good,
                  std::chrono::seconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  Image image;
  // The test comes last, so at least one capture is made even with no patience.
  do {
    image = display.capture();
    if (good(image)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < deadline);
  return image;
}

Image loadPng(const std::filesystem::path& path) {
  Image image;
  const std::string bytes = bytesOf(path);
  std::string error;
  SDL_Surface* argb = decodePng(bytes.data(), bytes.size(), error);
  if (!argb) return image;
  image.width = argb->w;
  image.height = argb->h;
  for (int y = 0; y < argb->h; ++y) {
    // Rows are reached through the pitch, since a surface may pad them beyond its width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      image.pixels.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace sea::test
