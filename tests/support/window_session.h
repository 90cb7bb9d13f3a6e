#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl_ink.h"

namespace sea::test {

// Sets (or, with no value, removes) an environment variable until the end of the scope;
// processes started meanwhile inherit it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A process started for a test and stopped (by its own id) when the test ends.
class Spawned {
 public:
  // Starts `argv` with these variables added to the environment, its output into a file.
  // Descriptors without close-on-exec are inherited.
  Spawned(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
          const std::filesystem::path& output);
  ~Spawned() { stop(); }
  Spawned(const Spawned&) = delete;
  Spawned& operator=(const Spawned&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  void stop();

 private:
  pid_t pid_ = -1;
};

// An X server of our own (Xvfb) on a display number it picks itself; ready once it has told
// the number.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& log);

  bool ready() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

  // Runs an X tool on this display; its standard output.
  std::string run(const std::string& command) const;

  // The whole screen, through xwd.
  Image capture() const { return decodeXwd(run("xwd -root -silent")); }

 private:
  static std::uint32_t field(const std::string& d, std::size_t k);
  static int shift(std::uint32_t mask);
  // An XWD file of a true-colour screen.
  static Image decodeXwd(const std::string& d);

  std::optional<Spawned> server_;
  std::string name_;
};

struct WindowPlace {
  std::string id;
  int x = 0, y = 0, w = 0, h = 0;
};

// The place of the first window with this title, once it is mapped.
std::optional<WindowPlace> findWindow(const VirtualDisplay& display, const std::string& title,
                                      std::chrono::seconds patience);

// Captures the screen until `good` holds or patience runs out; the last capture.
Image captureWhen(const VirtualDisplay& display, const std::function<bool(const Image&)>& good,
                  std::chrono::seconds patience);

// A PNG file as an image; empty when it cannot be read.
Image loadPng(const std::filesystem::path& path);

}  // namespace sea::test
