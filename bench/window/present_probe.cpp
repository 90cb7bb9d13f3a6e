// Preloaded into a windowed program (LD_PRELOAD) to see its frames from outside: every
// SDL_RenderPresent of a renderer that draws into a window is counted (a software renderer
// drawing into a surface, such as the game's icon, shows nothing on screen and is left out), and
// the monotonic time when the first one returned is kept, in a small file the measuring script
// reads (SEA_PRESENT_PROBE names it). With SEA_PRESENT_PROBE_CAPTURE naming a file, the window
// is captured from the X server (xwd) right after that first frame, to check what it showed.
// With SEA_PRESENT_PROBE_EXIT set, the program ends right after its first frame is shown.

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// What the file holds; the script reads it as two little-endian 64-bit integers.
struct Record {
  std::atomic<std::int64_t> firstPresentNs;
  std::atomic<std::int64_t> presents;
};

Record* record() {
  static Record* mapped = []() -> Record* {
    const char* path = std::getenv("SEA_PRESENT_PROBE");
    if (!path) return nullptr;
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, sizeof(Record)) != 0) {
      close(fd);
      return nullptr;
    }
    void* at = mmap(nullptr, sizeof(Record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return at == MAP_FAILED ? nullptr : static_cast<Record*>(at);
  }();
  return mapped;
}

std::int64_t monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The window as the X server has it now, written by xwd to `path`.
void capture(SDL_Window* window, const char* path) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // Pumping events flushes what the program has sent to the server.
  SDL_PumpEvents();
  std::string id = std::to_string(info.info.x11.window);
  const char* argv[] = {"xwd", "-silent", "-id", id.c_str(), "-out", path, nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xwd", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
    waitpid(child, nullptr, 0);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  Record* r = record();
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (!r || !window) return;
  if (r->presents.fetch_add(1) == 0) {
    r->firstPresentNs.store(monotonicNs());
    if (const char* path = std::getenv("SEA_PRESENT_PROBE_CAPTURE")) capture(window, path);
    if (std::getenv("SEA_PRESENT_PROBE_EXIT")) _exit(0);
  }
}
