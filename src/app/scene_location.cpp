/*
 * Works out from the program's own path where the scene and the music lie, and picks the first
 * scene candidate that is a regular file. Both lookups share one test, whether the program sits in
 * its build folder; if so, music comes straight from the build, while the scene still tries the
 * installed path first.
 */
#include "app/scene_location.h"

#include <system_error>

namespace sea {

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& p) {
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist; after an error, only the dot
  // segments are folded, as text.
  auto r = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

fs::path programFolder(const SceneSearch& search) {
  return resolved(search.program).parent_path();
}

bool runFromItsBuild(const SceneSearch& search) {
  return !search.buildDir.empty() && programFolder(search) == resolved(search.buildDir);
}

}  // namespace

std::vector<fs::path> sceneCandidates(const SceneSearch& search) {
  std::vector<fs::path> candidates{
      resolved(programFolder(search) / search.dataFromBin / "scene" / "sea.json")};
  if (runFromItsBuild(search)) candidates.push_back(search.sourceScene / "sea.json");
  return candidates;
}

fs::path musicFolder(const SceneSearch& search, const fs::path& builtMusic) {
  if (runFromItsBuild(search)) return builtMusic;
  return resolved(programFolder(search) / search.dataFromBin / "music");
}

SceneChoice chooseScene(const std::vector<fs::path>& candidates) {
  std::string tried;
  for (const auto& c : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(c, ec)) return {c, {}};
    tried += (tried.empty() ? "" : ", ") + c.string();
  }
  return {{}, "no scene found (looked for " + tried + "); give one with --scene PATH"};
}

fs::path runningProgram(const char* argv0) {
  std::error_code ec;
  auto self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return fs::absolute(argv0 ? argv0 : "", ec);
}

}  // namespace sea
