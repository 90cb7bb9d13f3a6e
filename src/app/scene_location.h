#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sea {

// Where the game looks for its scene when no --scene is given.
struct SceneSearch {
  std::filesystem::path program;      // the running program, links resolved
  std::filesystem::path dataFromBin;  // the data folder relative to the program's folder
  std::filesystem::path buildDir;     // the folder the program was built in
  std::filesystem::path sourceScene;  // the scene folder of the tree it was built from
};

// The scene files to try, in order: the installed one beside the program
// (BIN/../share/sea-escape/scene/sea.json), then, only for a program run from the folder it was
// built in, the source tree's. An installed program never reads the tree it was built from.
std::vector<std::filesystem::path> sceneCandidates(const SceneSearch& search);

// The folder of the rendered tunes: for a program run from the folder it was built in, that
// build's `builtMusic`; otherwise the installed one beside the scene
// (BIN/../share/sea-escape/music).
std::filesystem::path musicFolder(const SceneSearch& search,
                                  const std::filesystem::path& builtMusic);

struct SceneChoice {
  std::filesystem::path scene;  // empty when none was found
  std::string error;            // names every path tried when none was found
};

SceneChoice chooseScene(const std::vector<std::filesystem::path>& candidates);

// The running program's path, from /proc/self/exe, else from argv[0].
std::filesystem::path runningProgram(const char* argv0);

}  // namespace sea
