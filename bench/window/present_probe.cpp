// Preloaded into a windowed program (LD_PRELOAD) to see its frames from outside: every
// SDL_RenderPresent is counted, and the monotonic time when the first one returned is kept, in a
// small file the measuring script reads (SEA_PRESENT_PROBE names it). With
// SEA_PRESENT_PROBE_EXIT set, the program ends right after its first frame is shown.

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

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

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  Record* r = record();
  if (!r) return;
  if (r->presents.fetch_add(1) == 0) {
    r->firstPresentNs.store(monotonicNs());
    if (std::getenv("SEA_PRESENT_PROBE_EXIT")) _exit(0);
  }
}
