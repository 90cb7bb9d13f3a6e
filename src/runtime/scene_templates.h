#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/diagnostics.h"
#include "runtime/scene_location.h"

namespace sea {

// How many JSON values expanding the templates of one scene may make, every value a reference
// copies included (the shipped scene makes under 20,000), and how deeply templates may use
// templates.
constexpr std::size_t kMaxExpandedValues = 250'000;
constexpr int kMaxTemplateDepth = 16;
// A text counts as one value for each this many bytes it holds, besides the value it is.
constexpr std::size_t kTextBytesPerValue = 64;

// A named piece of scene that is written once and used many times, with parameters. Its body
// holds entries for the sections of a scene file ("objects", "controllers", ...) or, for a
// drawing, a "draw" list.
struct SceneTemplate {
  std::string name;
  std::vector<std::string> params;  // each use must give these
  nlohmann::json defaults;          // the parameters a use may leave out, with their values,
                                    // which may be made of the parameters the use gives
  nlohmann::json body;              // section name -> list of entries
  std::string file;                 // the file it is written in, as messages name it
  std::string where;                // "inventory.json: template 'item'"
  std::filesystem::path baseDir;    // the folder of the file it is written in
};

// Every template of a scene, by name, from whichever file defines it.
class TemplateLibrary {
 public:
  // `sections`: the sections of a scene file, which a template may hold besides a draw list.
  explicit TemplateLibrary(std::vector<std::string> sections) : sections_(std::move(sections)) {}

  // Reads the "templates" list of one file.
  void read(const nlohmann::json& list, const std::string& fileName,
            const std::filesystem::path& baseDir, Diagnostics& problems);
  const SceneTemplate* find(const std::string& name) const;

  // Counts `values` JSON values made by expanding templates against what one scene may make,
  // so that templates using templates cannot grow without bound; false once it is spent.
  bool spend(std::size_t values);
  // What is left of that budget.
  std::size_t remaining() const { return budget_; }
  // True the first time it is called after the budget ran out: the one time to say so.
  bool firstOverrun();

 private:
  std::vector<std::string> sections_;
  std::map<std::string, SceneTemplate> templates_;
  std::size_t budget_ = kMaxExpandedValues;
  bool overrun_ = false, told_ = false;
};

// An entry of a section after templates are expanded, and where it stands: for an entry that
// a use made, the use, the template and the entry in it ("inventory.json: object #21 (template
// 'item'): object 'TapeS'").
struct ExpandedEntry {
  const nlohmann::json* value;  // in the file's parsed text, or in the expander's expansions
  std::string where;
  const std::filesystem::path* baseDir;  // the folder of the file it is written in
};

// The body of a template for one use: its parameters replaced by the use's arguments and its
// loops unrolled. `use` is the use's JSON object: the key "use" and the arguments; `skip` names
// further keys of it that are not arguments. Null when the use is wrong, reported at `where`.
std::optional<nlohmann::json> instantiate(const SceneTemplate& t, const nlohmann::json& use,
                                          const std::vector<std::string>& skip,
                                          const Location& where, TemplateLibrary& library,
                                          Diagnostics& problems);

// Expands the uses of templates in the sections of one file. A use in a section's list is
// replaced by the template's entries of that section, in place; the template's entries of other
// sections come after the file's own entries of those sections, in the order of the uses. The
// entries point into the file's parsed text and into the expansions the expander keeps: they
// are valid while both are.
class SectionExpander {
 public:
  SectionExpander(TemplateLibrary& library, std::string fileName, std::filesystem::path baseDir,
                  Diagnostics& problems)
      : library_(library),
        fileName_(std::move(fileName)),
        baseDir_(std::move(baseDir)),
        problems_(problems) {}

  // Expands the list a file gives for `section`, which must outlive the entries taken.
  void expand(const std::string& section, const nlohmann::json& list);
  // The entries of a section: the file's own, then those that uses in other sections brought.
  std::vector<ExpandedEntry> take(const std::string& section);

  // How an entry of a section is named in messages: "object 'Title'", "controller Item".
  static std::string label(const std::string& section, const nlohmann::json& entry,
                           std::size_t index);

 private:
  void expandEntry(const nlohmann::json& entry, const std::string& section,
                   const std::string& where, const std::filesystem::path& baseDir,
                   std::vector<ExpandedEntry>& out, std::vector<std::string>& using_);

  TemplateLibrary& library_;
  std::string fileName_;
  std::filesystem::path baseDir_;
  Diagnostics& problems_;
  std::map<std::string, std::vector<ExpandedEntry>> own_, brought_;
  std::deque<nlohmann::json> expansions_;  // the bodies of the uses, where their entries are
};

// Whether a JSON value is a use of a template: an object with the key "use".
inline bool isTemplateUse(const nlohmann::json& value) {
  return value.is_object() && value.contains("use");
}

}  // namespace sea
