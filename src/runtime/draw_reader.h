#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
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
  // The drawing of an earlier use of the same key, when reusing it here reports nothing that
  // a new expansion would; what it costs of the templates' budget is spent.
  const DrawList* reuse(const std::string& key);
  std::shared_ptr<const ImageFile> image(const std::string& name, const Location& where,
                                         const std::filesystem::path& baseDir);

  TemplateLibrary& templates_;
  std::filesystem::path root_;
  Diagnostics& problems_;
  std::vector<std::string> using_;  // the drawing templates being expanded, outermost first

  // A drawing that a use made without a problem, kept for the uses of the same template and
  // arguments: what it spent of the budget, the templates used inside it, and how many levels
  // of templates it took (itself included).
  struct MadeDrawing {
    DrawList ops;
    std::size_t cost = 0;
    std::set<std::string> inner;
    std::size_t levels = 0;
  };
  std::map<std::string, MadeDrawing> made_;
  // Of the expansion under way: the templates used inside it, and the most templates expanded
  // at once.
  std::set<std::string>* innerNames_ = nullptr;
  std::size_t deepest_ = 0;
  std::map<std::filesystem::path, std::shared_ptr<const ImageFile>> images_;
};

}  // namespace sea
