#include "app/scene_location.h"

#include <system_error>

namespace sea {

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& p) {
  std::error_code ec;
  auto r = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

}  // namespace

std::vector<fs::path> sceneCandidates(const SceneSearch& search) {
  auto bin = resolved(search.program).parent_path();
  std::vector<fs::path> candidates{resolved(bin / search.dataFromBin / "scene" / "sea.json")};
  if (!search.buildDir.empty() && bin == resolved(search.buildDir)) {
    candidates.push_back(search.sourceScene / "sea.json");
  }
  return candidates;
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
