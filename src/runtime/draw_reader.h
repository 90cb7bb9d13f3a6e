#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/diagnostics.h"
#include "runtime/draw_list.h"
#include "runtime/scene_location.h"
#include "runtime/scene_templates.h"

namespace sea {

class EntryReader;

// The "align" of a text: left (the default), center or right.
DrawOp::Align readAlign(EntryReader& r);

// Reads draw lists: primitives, uses of drawing templates (moved by "at" and repeated by
// "repeat") and images, each PNG file read once per scene.
class DrawReader {
 public:
  // `root`: the scene's folder, which every image must be inside.
  DrawReader(TemplateLibrary& templates, std::filesystem::path root, Diagnostics& problems)
      : templates_(templates), root_(std::move(root)), problems_(problems) {}

  // Appends the primitives of `list`, reported at `where`; images are named relative to
  // `baseDir`, the folder of the file the list is written in.
  void read(const nlohmann::json& list, const Location& where, const std::filesystem::path& baseDir,
            DrawList& out);

 private:
  void readUse(const nlohmann::json& use, const Location& where, DrawList& out);
  std::shared_ptr<const ImageFile> image(const std::string& name, const Location& where,
                                         const std::filesystem::path& baseDir);

  TemplateLibrary& templates_;
  std::filesystem::path root_;
  Diagnostics& problems_;
  std::vector<std::string> using_;  // the drawing templates being expanded, outermost first
  std::map<std::filesystem::path, std::shared_ptr<const ImageFile>> images_;
};

}  // namespace sea
