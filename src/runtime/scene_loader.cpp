/*
 * Reads a scene from JSON, with the files it includes, and checks that it can be built. Loading
 * takes two passes over one shared Loading: collectFile() parses each file, takes in its templates
 * and follows its includes, then parseFiles() expands the entries and turns them into definitions.
 * A file may therefore use a template defined in a file read after it. Problems are gathered so
 * that one run can report many; finish() builds the resources and a trial Scene, and returns null
 * if the list holds any problem.
 */
#include "runtime/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "runtime/controller_registry.h"
#include "runtime/draw_reader.h"
#include "runtime/json_numbers.h"
#include "runtime/json_reader.h"
#include "runtime/scene.h"
#include "runtime/scene_file.h"
#include "runtime/scene_templates.h"
#include "runtime/strict_json.h"

namespace sea {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The waveforms the synthesiser knows, for sounds and tunes alike.
const std::set<std::string> kWaves = {"sine", "square", "triangle", "saw", "noise", "hiss"};
constexpr const char* kWaveError = "expected sine, square, triangle, saw, noise or hiss";

// In seconds: the limit for a tone's duration and for the moment a layer ends.
constexpr float kLongestSound = 10;

// The tone of a sound or of one of its layers: what the entry gives, over what `tone` holds.
void readTone(EntryReader& r, SoundDef& tone) {
  r.read("wave", tone.wave);
  // A frequency given alone makes a steady tone: 880 sets both ends to 880, where the default end
  // of 440 would make it glide. When the key is absent both ends keep what `tone` held, which is
  // how a layer inherits its sound's glide.
  if (r.has("frequency")) {
    r.read("frequency", tone.frequency);
    tone.frequencyEnd = tone.frequency;
  }
  r.read("frequencyEnd", tone.frequencyEnd);
  r.read("duration", tone.duration);
  r.read("attack", tone.attack);
  r.read("release", tone.release);
  r.read("decay", tone.decay);
  r.read("volume", tone.volume);
  if (!kWaves.count(tone.wave)) r.fail("wave", kWaveError);
  // Exactly 10 s is accepted, 0 is not.
  if (tone.duration <= 0 || tone.duration > kLongestSound) {
    r.fail("duration", "must be between 0 and 10 s");
  }
  if (tone.decay < 0) r.fail("decay", "must be 0 (none) or a time in seconds");
}

// Calls `f` with each element and its index. A missing key is no problem; a value that is not a
// list is reported and `f` is not called.
template <class F>
void eachEntry(EntryReader& file, const std::string& key, F&& f) {
  const json* list = file.get(key);
  if (!list) return;
  if (!list->is_array()) {
    file.fail(key, "expected a list");
    return;
  }
  for (std::size_t k = 0; k < list->size(); ++k)
    f((*list)[k], k);
}

// Declared ahead because Loading needs the names, while the table they come from needs the parse
// functions, which need Loading.
std::vector<std::string> sectionNames();

// What reading a scene file and the files it includes shares.
struct Loading {
  Loading(SceneDefinition& scene, Diagnostics& problems, fs::path root)
      : scene(scene),
        problems(problems),
        root(root),
        templates(sectionNames()),
        draw(templates, root, problems) {}

  // One file of the scene, parsed, in the order the files are read: each before the files it
  // includes.
  struct File {
    std::string name;  // as messages name it: its path in the scene's folder
    fs::path baseDir;
    json value;
  };

  SceneDefinition& scene;
  Diagnostics& problems;
  fs::path root;  // the canonical folder of the scene file: every include stays inside it
  // Holds canonical paths, so two spellings of one file count as the same file.
  std::set<fs::path> visited;
  std::vector<File> files;
  // Must stay declared before `draw`: members are initialised in this order, and `draw` is given
  // the templates.
  TemplateLibrary templates;
  DrawReader draw;
};

// A mistake in one key does not stop the others from being read, so an object's problems are
// reported together. An object left without a name is not added to the scene.
void parseObject(const ExpandedEntry& e, Loading& loading) {
  const Location where(e.where);
  Diagnostics& problems = loading.problems;
  EntryReader r(*e.value, where, problems);
  ObjectDef o;
  o.where = e.where;
  r.read("name", o.name, true);
  r.read("parent", o.parent);
  r.read("shown", o.shown);
  std::vector<float> rect;
  // Takes exactly four numbers; otherwise the object keeps a rectangle of zeros.
  if (r.numbers("rect", rect, 4, 4)) {
    o.x = rect[0];
    o.y = rect[1];
    o.w = rect[2];
    o.h = rect[3];
  }
  if (const json* draw = r.get("draw"))
    loading.draw.read(*draw, where.member("draw"), *e.baseDir, o.draw);
  r.read("picture", o.picture);
  r.color("color", o.color);
  if (const json* calls = r.get("calls")) {
    if (!calls->is_array()) {
      r.fail("calls", "expected a list of \"Controller.Operation\"");
    } else {
      for (const auto& c : *calls) {
        if (c.is_string()) {
          o.calls.push_back(c.get<std::string>());
        } else {
          // Only this element is left out; the calls around it are kept in their order.
          r.fail("calls", "expected a string, found " + excerpt(c));
        }
      }
    }
  }
  // The presence of the key makes the label: an empty object still gives one, with no text and the
  // default size of 40.
  if (const json* label = r.get("label")) {
    EntryReader l(*label, where.member("label"), problems);
    LabelDef def;
    l.read("text", def.text);
    l.read("size", def.size);
    l.color("color", def.color);
    def.align = readAlign(l);
    l.read("padding", def.padding);
    o.label = def;
  }
  if (const json* slider = r.get("slider")) {
    EntryReader s(*slider, where.member("slider"), problems);
    SliderDef def;
    s.read("call", def.call, true);
    s.read("min", def.min);
    s.read("max", def.max);
    s.read("value", def.value);
    // Defaults take part in this: a slider that gives only a min of 2 keeps the max of 1 and is
    // reported.
    if (def.max <= def.min) s.fail("max", "must be greater than min");
    o.slider = def;
  }
  r.read("blocks", o.blocksPresses);
  r.read("bodyText", o.bodyText);
  r.read("clip", o.clipsChildren);
  if (!o.name.empty()) loading.scene.objects.push_back(std::move(o));
}

void parseController(const ExpandedEntry& e, Loading& loading) {
  EntryReader r(*e.value, Location(e.where), loading.problems);
  ControllerDef c;
  r.read("type", c.type, true);
  r.read("name", c.name);
  if (c.name.empty()) c.name = c.type;
  // Made after the name has its default, so messages can tell apart controllers that share a type.
  c.where = e.where + " (" + c.name + ")";
  r.read("on", c.on, true);
  if (const json* fields = r.get("fields")) {
    if (!fields->is_object()) {
      r.fail("fields", "expected an object of field values");
    } else {
      for (const auto& [name, value] : fields->items()) {
        // Kept as JSON, because the type a field needs is known only once the Scene looks up the
        // controller's class.
        c.fields[name] = value;
        c.fieldWhere[name] = c.where + ": fields." + name;
      }
    }
  }
  if (!c.type.empty()) loading.scene.controllers.push_back(std::move(c));
}

void parsePicture(const ExpandedEntry& e, Loading& loading) {
  const Location where(e.where);
  EntryReader r(*e.value, where, loading.problems);
  PictureDef p;
  p.where = e.where;
  r.read("name", p.name, true);
  if (const json* draw = r.get("draw"))
    loading.draw.read(*draw, where.member("draw"), *e.baseDir, p.draw);
  if (!p.name.empty()) loading.scene.pictures.push_back(std::move(p));
}

void parseSound(const ExpandedEntry& e, Loading& loading) {
  const Location where(e.where);
  EntryReader r(*e.value, where, loading.problems);
  SoundDef s;
  s.where = e.where;
  r.read("name", s.name, true);
  // Has to come before the layers, each of which starts as a copy of this tone.
  readTone(r, s);
  eachEntry(r, "layers", [&](const json& l, std::size_t n) {
    const Location layer = where.member("layers");
    EntryReader lr(l, layer.item(n), loading.problems);
    SoundDef tone = s;
    // The copy also holds the layers read so far; without this the third layer would carry the
    // first two.
    tone.layers.clear();
    lr.read("at", tone.at);
    readTone(lr, tone);
    // The duration may be inherited: a layer at 9.5 s in a sound of 0.6 s would end at 10.1 s and
    // is refused.
    if (tone.at < 0 || tone.at + tone.duration > kLongestSound) {
      lr.fail("at", "the layer must start at 0 s or later and end by 10 s");
    }
    s.layers.push_back(std::move(tone));
  });
  if (!s.name.empty()) loading.scene.sounds.push_back(std::move(s));
}

// A tune's file: a plain name of an MP3 among the built tunes, no folder.
bool isTuneFileName(const std::string& file) {
  // The cast matters: std::isalnum is undefined for negative values, which a plain char can have
  // in UTF-8 text. A slash fails the test, which keeps folders out.
  const bool plain = std::all_of(file.begin(), file.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
  // The length check asks for something before the ending: "game.mp3" passes, while ".mp3" and
  // "game.MP3" do not.
  return plain && file.size() > 4 && file.front() != '.' && file.ends_with(".mp3");
}

void parseMusic(const ExpandedEntry& e, Loading& loading) {
  EntryReader r(*e.value, Location(e.where), loading.problems);
  MusicDef m;
  m.where = e.where;
  r.read("name", m.name, true);
  r.read("carrier", m.carrier, true);
  r.read("file", m.file, true);
  // An empty name is left to the required read above, so it does not get this message as well.
  if (!m.file.empty() && !isTuneFileName(m.file)) {
    r.fail("file", "expected the plain name of a built tune, such as \"game.mp3\", found \"" +
                       m.file + "\"");
  }
  if (!m.name.empty()) loading.scene.music.push_back(std::move(m));
}

// An animation without keys is kept; playing it gives no end time, as Animation::endsAt() returns
// none for an empty list.
void parseAnimation(const ExpandedEntry& e, Loading& loading) {
  EntryReader r(*e.value, Location(e.where), loading.problems);
  AnimationDef a;
  a.where = e.where;
  r.read("name", a.name, true);
  r.read("object", a.object, true);
  const json* keys = r.get("keys");
  if (keys && !keys->is_array()) r.fail("keys", "expected a list of [time, dx, dy]");
  if (keys && keys->is_array()) {
    for (const auto& key : *keys) {
      // The size is checked before the three elements are used, and each number's range before it
      // is converted to float.
      if (key.is_array() && key.size() == 3 && std::all_of(key.begin(), key.end(), isFloatNumber)) {
        a.keys.push_back({key[0].get<float>(), key[1].get<float>(), key[2].get<float>()});
      } else {
        r.fail("keys", "expected [time, dx, dy] within float range, found " + excerpt(key));
      }
    }
  }
  if (!a.name.empty()) loading.scene.animations.push_back(std::move(a));
}

// How each section's entries are read, in the order the sections are read.
const std::pair<const char*, void (*)(const ExpandedEntry&, Loading&)> kSections[] = {
    {"pictures", parsePicture},     {"sounds", parseSound},   {"music", parseMusic},
    {"animations", parseAnimation}, {"objects", parseObject}, {"controllers", parseController},
};

// Taken from the table, so the template library and parseFile() work with the same sections when a
// row is added.
std::vector<std::string> sectionNames() {
  std::vector<std::string> names;
  for (const auto& [section, parse] : kSections)
    names.push_back(section);
  return names;
}

void parseMixers(EntryReader& file, SceneDefinition& scene) {
  const json* mixers = file.get("mixers");
  if (!mixers) return;
  if (!mixers->is_object()) {
    file.fail("mixers", "expected an object of mixers, found " + excerpt(*mixers));
    return;
  }
  for (const auto& [name, params] : mixers->items()) {
    if (!params.is_object()) {
      file.fail("mixers." + name,
                "expected an object of parameter defaults, found " + excerpt(params));
      continue;
    }
    for (const auto& [param, value] : params.items()) {
      if (isFloatNumber(value)) {
        // Files add to the same mixers; a parameter given in two files takes the value of the one
        // read later.
        scene.mixers[name][param] = value.get<float>();
      } else {
        file.fail("mixers." + name + "." + param,
                  "expected a number within float range, found " + excerpt(value));
      }
    }
  }
}

// The canonical form of a scene's folder, or its absolute form when that cannot be had.
fs::path sceneFolder(const fs::path& dir) {
  // The parent of a bare "main.json" is an empty path, which stands for the current folder here
  // but which fs::canonical would refuse.
  const fs::path folder = dir.empty() ? fs::path(".") : dir;
  std::error_code failure;
  fs::path canonical = fs::canonical(folder, failure);
  if (!failure) return canonical;
  // Reached when the folder does not exist, for example. The error code keeps this call from
  // throwing as well.
  return fs::absolute(folder, failure).lexically_normal();
}

void collectFile(const std::string& text, const std::string& fileName, const fs::path& baseDir,
                 Loading& loading);

// Reads the file at `path` and collects it; problems in it are reported under `fileName`, a
// file that cannot be read under `from`.
void readAndCollect(const fs::path& path, const std::string& fileName, const std::string& from,
                    Loading& loading) {
  std::string text;
  if (auto error = readSceneFile(path, text)) {
    loading.problems.add(from, "cannot read '" + path.string() + "': " + *error);
    return;
  }
  // Passes the file's own folder, so its includes are relative to it and not to the scene's
  // folder.
  collectFile(text, fileName, path.parent_path(), loading);
}

void collectInclude(const fs::path& path, const std::string& from, Loading& loading) {
  fs::path resolved;
  if (auto error = resolveInclude(path, loading.root, resolved)) {
    loading.problems.add(from, "cannot read '" + path.string() + "': " + *error);
    return;
  }
  // Entered before the file is read, which also ends cycles: when A includes B and B includes A,
  // the second visit is reported and goes no deeper.
  if (!loading.visited.insert(resolved).second) {
    loading.problems.add(from, "'" + path.string() + "' is included twice");
    return;
  }
  // Messages use the path from the root: with the root /g/scenes, /g/scenes/ui/bar.json is named
  // "ui/bar.json".
  readAndCollect(resolved, resolved.lexically_relative(loading.root).string(), from, loading);
}

// Parses one file, takes in its templates and collects the files it includes: every template
// is known before any entry is read.
void collectFile(const std::string& text, const std::string& fileName, const fs::path& baseDir,
                 Loading& loading) {
  std::optional<json> parsed = parseStrictJson(text, fileName, loading.problems);
  if (!parsed) return;
  if (parsed->is_object() && parsed->contains("templates")) {
    loading.templates.read((*parsed)["templates"], fileName, baseDir, loading.problems);
  }
  // Copied out because the parsed value moves into `files` before the includes are followed.
  std::vector<std::string> includes;
  if (parsed->is_object() && parsed->contains("include")) {
    const json& list = (*parsed)["include"];
    if (!list.is_array()) loading.problems.add(fileName + ": include", "expected a list");
    for (std::size_t k = 0; list.is_array() && k < list.size(); ++k) {
      const bool named = list[k].is_string() && !list[k].get_ref<const std::string&>().empty();
      // A bad element leaves an empty string in its place so that indices still match the file: in
      // ["a.json", 5, "b.json"] the last stays include[2].
      includes.push_back(named ? list[k].get<std::string>() : std::string());
      if (!named) {
        loading.problems.add(fileName + ": include[" + std::to_string(k) + "]",
                             "expected a file name, found " + excerpt(list[k]));
      }
    }
  }
  // Added before the recursion below, which puts a file ahead of those it includes. parseFile()
  // later works in this order.
  loading.files.push_back({fileName, baseDir, std::move(*parsed)});
  for (std::size_t k = 0; k < includes.size(); ++k) {
    if (includes[k].empty()) continue;
    collectInclude(baseDir / includes[k], fileName + ": include[" + std::to_string(k) + "]",
                   loading);
  }
}

// Reads the entries of one collected file, its uses of templates expanded.
void parseFile(const Loading::File& f, Loading& loading) {
  SceneDefinition& scene = loading.scene;
  EntryReader file(f.value, Location(f.name), loading.problems);
  if (!f.value.is_object()) return;
  std::string sceneName;
  file.read("scene", sceneName);
  if (!sceneName.empty()) {
    // Several files may give the scene's name as long as they agree.
    if (!scene.name.empty() && scene.name != sceneName) {
      file.fail("scene", "a second scene name '" + sceneName + "'");
    }
    scene.name = sceneName;
  }
  parseMixers(file, scene);
  // collectFile() has already dealt with the includes and the templates, so both values are
  // ignored here.
  file.get("include");
  file.get("templates");
  SectionExpander expander(loading.templates, f.name, f.baseDir, loading.problems);
  // Expansion finishes for all sections before any entry is parsed, so entries that expanding one
  // section yields for another are there when that one is taken.
  for (const auto& [section, parse] : kSections) {
    const json* list = file.get(section);
    if (list && !list->is_array()) file.fail(section, "expected a list");
    if (list && list->is_array()) expander.expand(section, *list);
  }
  // Follows the order of kSections for each file, so entries of one section keep the order of the
  // files and, within a file, the order the expander gives.
  for (const auto& [section, parse] : kSections) {
    for (const ExpandedEntry& e : expander.take(section))
      parse(e, loading);
  }
}

void buildResources(const SceneDefinition& def, SceneResources& out, Diagnostics& problems) {
  for (const auto& p : def.pictures) {
    auto res = std::make_unique<PictureResource>();
    res->pictureName = p.name;
    res->draw = p.draw;
    // On a duplicate name the first picture stays in the map and the later one is dropped; sounds
    // below behave the same.
    if (!out.pictures.emplace(p.name, std::move(res)).second) {
      problems.add(p.where, "duplicate picture name '" + p.name + "'");
    }
  }
  for (const auto& s : def.sounds) {
    auto res = std::make_unique<ClipResource>();
    res->def = s;
    if (!out.clips.emplace(s.name, std::move(res)).second) {
      problems.add(s.where, "duplicate sound name '" + s.name + "'");
    }
  }
}

// Reads the entries of every collected file, letting go of each file's text once read.
void parseFiles(Loading& loading) {
  for (Loading::File& file : loading.files) {
    parseFile(file, loading);
    // Controller fields were copied out of this tree in parseController(), so they outlive it.
    file.value = nullptr;
  }
}

std::unique_ptr<LoadedScene> finish(std::unique_ptr<LoadedScene> scene,
                                    const ControllerRegistry& registry, Diagnostics& problems) {
  if (scene->definition.name.empty())
    problems.add("scene", "no file names the scene (\"scene\": ...)");
  // Comes before the trial Scene, which is given these resources. That Scene has empty hooks and
  // is destroyed at once; it is built only for the problems it reports, such as those found while
  // binding.
  buildResources(scene->definition, scene->resources, problems);
  { Scene check(scene->definition, scene->resources, registry, {}, problems); }
  // Looks at the whole list, so a problem already in it before loading started also gives null.
  if (!problems.empty()) return nullptr;
  return scene;
}

}  // namespace

// A Scene keeps references to its definition and resources, so one built from those held here must
// be destroyed first.
LoadedScene::~LoadedScene() = default;

// `fileName` only names the text in messages. Includes are looked up from `baseDir`, which is also
// the folder they must stay inside. No catalogue is read on this path.
std::unique_ptr<LoadedScene> loadSceneText(const std::string& text, const std::string& fileName,
                                           const std::filesystem::path& baseDir,
                                           const ControllerRegistry& registry,
                                           Diagnostics& problems) {
  auto scene = std::make_unique<LoadedScene>();
  // Holds a reference to the definition on the heap, which stays put when finish() takes over the
  // pointer.
  Loading loading(scene->definition, problems, sceneFolder(baseDir));
  collectFile(text, fileName, baseDir, loading);
  parseFiles(loading);
  return finish(std::move(scene), registry, problems);
}

std::unique_ptr<LoadedScene> loadSceneFile(const std::filesystem::path& path,
                                           const ControllerRegistry& registry,
                                           Diagnostics& problems) {
  auto scene = std::make_unique<LoadedScene>();
  Loading loading(scene->definition, problems, sceneFolder(path.parent_path()));
  std::error_code failure;
  fs::path resolved = fs::canonical(path, failure);
  // Enters the main file itself, so that an include leading back to it is reported. If its path
  // cannot be resolved, loading goes on and the read below reports a file it cannot open.
  if (!failure) loading.visited.insert(resolved);
  readAndCollect(path, path.filename().string(), path.string(), loading);
  parseFiles(loading);
  // The catalogue's folder lies beside the scene's: game/scenes/main.json leads to
  // game/locale/en.po.
  fs::path catalogue = path.parent_path() / ".." / "locale" / "en.po";
  // A missing catalogue is accepted and leaves `english` as it was; one that exists but cannot be
  // read counts as a problem, and the scene is refused.
  if (fs::exists(catalogue, failure)) {
    std::string error;
    if (auto english = Catalogue::read(catalogue.lexically_normal(), error)) {
      scene->english = std::move(*english);
    } else {
      problems.add("the English catalogue", error);
    }
  }
  return finish(std::move(scene), registry, problems);
}

}  // namespace sea
