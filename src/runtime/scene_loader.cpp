#include "runtime/scene_loader.h"

#include <algorithm>
#include <set>

#include "runtime/controller_registry.h"
#include "runtime/json_numbers.h"
#include "runtime/scene.h"
#include "runtime/scene_file.h"
#include "runtime/strict_json.h"

namespace sea {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads one JSON object, reporting keys that are unknown, missing or of the wrong type.
class Reader {
 public:
  Reader(const json& j, std::string where, Diagnostics& problems)
      : j_(j), where_(std::move(where)), problems_(problems) {
    if (!j_.is_object()) problems_.add(where_, "expected a JSON object");
  }
  ~Reader() {
    if (!j_.is_object()) return;
    for (const auto& [key, value] : j_.items()) {
      if (!seen_.count(key)) problems_.add(where_ + ": " + key, "unknown key");
    }
  }
  const std::string& where() const { return where_; }
  bool has(const std::string& key) const { return j_.is_object() && j_.contains(key); }
  const json* get(const std::string& key) {
    seen_.insert(key);
    if (!has(key)) return nullptr;
    return &j_.at(key);
  }
  void fail(const std::string& key, const std::string& what) {
    problems_.add(where_ + ": " + key, what);
  }

  template <class T>
  void read(const std::string& key, T& out, bool required = false) {
    const json* v = get(key);
    if (!v) {
      if (required) fail(key, "missing");
      return;
    }
    if (!fits<T>(*v)) {
      fail(key, std::string("expected ") + typeName<T>() + ", found " + excerpt(*v));
      return;
    }
    out = v->get<T>();
  }

  bool numbers(const std::string& key, std::vector<float>& out, std::size_t minCount,
               std::size_t exactCount = 0) {
    const json* v = get(key);
    if (!v) return false;
    bool ok = v->is_array() && v->size() >= minCount && (!exactCount || v->size() == exactCount);
    if (ok) {
      for (const auto& e : *v)
        ok = ok && isFloatNumber(e);
    }
    if (!ok) {
      fail(key, "expected " + std::string(exactCount ? std::to_string(exactCount) : "a list of") +
                    " numbers within float range, found " + excerpt(*v));
      return false;
    }
    out.clear();
    for (const auto& e : *v)
      out.push_back(e.get<float>());
    return true;
  }

  void color(const std::string& key, Color& out) {
    const json* v = get(key);
    if (!v) return;
    if (!parseColor(*v, out))
      fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + excerpt(*v));
  }

 private:
  template <class T>
  static bool fits(const json& v) {
    if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
    if constexpr (std::is_same_v<T, std::string>) return v.is_string();
    if constexpr (std::is_same_v<T, float>) return isFloatNumber(v);
    if constexpr (std::is_same_v<T, int>) return isInt32Number(v);
    return false;
  }
  template <class T>
  static const char* typeName() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    if constexpr (std::is_same_v<T, std::string>) return "a string";
    if constexpr (std::is_same_v<T, float>) return "a number within float range";
    if constexpr (std::is_same_v<T, int>) return "a 32-bit integer";
    return "?";
  }
  static bool parseColor(const json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned value[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
      try {
        std::size_t used = 0;
        value[k] = static_cast<unsigned>(std::stoul(s.substr(1 + k * 2, 2), &used, 16));
        if (used != 2) return false;
      } catch (...) {
        return false;
      }
    }
    out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
    return true;
  }

  const json& j_;
  std::string where_;
  Diagnostics& problems_;
  std::set<std::string> seen_;
};

// The waveforms the synthesiser knows, for sounds and tunes alike.
const std::set<std::string> kWaves = {"sine", "square", "triangle", "saw", "noise", "hiss"};
constexpr const char* kWaveError = "expected sine, square, triangle, saw, noise or hiss";

constexpr float kLongestSound = 10;

// The tone of a sound or of one of its layers: what the entry gives, over what `tone` holds.
void readTone(Reader& r, SoundDef& tone) {
  r.read("wave", tone.wave);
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
  if (tone.duration <= 0 || tone.duration > kLongestSound) {
    r.fail("duration", "must be between 0 and 10 s");
  }
  if (tone.decay < 0) r.fail("decay", "must be 0 (none) or a time in seconds");
}

DrawOp::Align parseAlign(Reader& r) {
  std::string align = "left";
  r.read("align", align);
  if (align == "center") return DrawOp::Align::Center;
  if (align == "right") return DrawOp::Align::Right;
  if (align != "left") r.fail("align", "expected left, center or right");
  return DrawOp::Align::Left;
}

void parseDraw(const json& list, const std::string& where, DrawList& out, Diagnostics& problems) {
  if (!list.is_array()) {
    problems.add(where, "expected a list of drawing primitives");
    return;
  }
  for (std::size_t k = 0; k < list.size(); ++k) {
    Reader r(list[k], where + "[" + std::to_string(k) + "]", problems);
    DrawOp op;
    std::vector<float> v;
    r.color("color", op.color);
    r.read("outline", op.thickness);
    if (r.numbers("rect", v, 4, 4)) {
      op.kind = DrawOp::Kind::Rect;
      r.read("radius", op.radius);
      if (op.radius > 0) op.kind = DrawOp::Kind::RoundRect;
    } else if (r.numbers("circle", v, 3, 3)) {
      op.kind = DrawOp::Kind::Circle;
      v = {v[0], v[1], 0, 0, v[2]};
    } else if (r.numbers("ellipse", v, 4, 4)) {
      op.kind = DrawOp::Kind::Ellipse;
    } else if (r.numbers("polygon", v, 6)) {
      op.kind = DrawOp::Kind::Polygon;
      op.points = v;
    } else if (r.numbers("line", v, 4)) {
      op.kind = DrawOp::Kind::Line;
      op.points = v;
      op.thickness = 4;
      r.read("width", op.thickness);
    } else if (r.has("text") || r.has("emoji")) {
      bool emoji = r.has("emoji");
      op.kind = emoji ? DrawOp::Kind::Emoji : DrawOp::Kind::Text;
      r.read(emoji ? "emoji" : "text", op.text, true);
      if (!r.numbers("at", v, 4, 4)) r.fail("at", "missing: the box [x, y, w, h] of the text");
      op.size = v.size() == 4 ? v[3] : 0;
      r.read("size", op.size);
      op.align = parseAlign(r);
      r.read("bold", op.bold);
    } else {
      r.fail("", "expected one of rect, circle, ellipse, polygon, line, text, emoji");
      continue;
    }
    if (op.kind == DrawOp::Kind::Circle) {
      op.x = v[0];
      op.y = v[1];
      op.radius = v[4];
    } else if (v.size() >= 4 && op.points.empty()) {
      op.x = v[0];
      op.y = v[1];
      op.w = v[2];
      op.h = v[3];
    }
    if (!op.points.empty() && op.points.size() % 2) {
      r.fail(op.kind == DrawOp::Kind::Polygon ? "polygon" : "line", "odd number of coordinates");
    }
    out.push_back(std::move(op));
  }
}

template <class F>
void eachEntry(Reader& file, const std::string& key, F&& f) {
  const json* list = file.get(key);
  if (!list) return;
  if (!list->is_array()) {
    file.fail(key, "expected a list");
    return;
  }
  for (std::size_t k = 0; k < list->size(); ++k)
    f((*list)[k], k);
}

// Where an entry stands: its file, its section and its name when it has one.
std::string entryWhere(const std::string& file, const std::string& section, const json& entry,
                       std::size_t index) {
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
    return file + ": " + section + " '" + entry["name"].get<std::string>() + "'";
  }
  return file + ": " + section + " #" + std::to_string(index + 1);
}

void parseObject(const json& j, const std::string& where, SceneDefinition& scene,
                 Diagnostics& problems) {
  Reader r(j, where, problems);
  ObjectDef o;
  o.where = where;
  r.read("name", o.name, true);
  r.read("parent", o.parent);
  r.read("shown", o.shown);
  std::vector<float> rect;
  if (r.numbers("rect", rect, 4, 4)) {
    o.x = rect[0];
    o.y = rect[1];
    o.w = rect[2];
    o.h = rect[3];
  }
  if (const json* draw = r.get("draw")) parseDraw(*draw, where + ": draw", o.draw, problems);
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
          r.fail("calls", "expected a string, found " + excerpt(c));
        }
      }
    }
  }
  if (const json* label = r.get("label")) {
    Reader l(*label, where + ": label", problems);
    LabelDef def;
    l.read("text", def.text);
    l.read("size", def.size);
    l.color("color", def.color);
    def.align = parseAlign(l);
    l.read("padding", def.padding);
    o.label = def;
  }
  if (const json* slider = r.get("slider")) {
    Reader s(*slider, where + ": slider", problems);
    SliderDef def;
    s.read("call", def.call, true);
    s.read("min", def.min);
    s.read("max", def.max);
    s.read("value", def.value);
    if (def.max <= def.min) s.fail("max", "must be greater than min");
    o.slider = def;
  }
  r.read("blocks", o.blocksPresses);
  r.read("clip", o.clipsChildren);
  if (!o.name.empty()) scene.objects.push_back(std::move(o));
}

void parseController(const json& j, const std::string& where, SceneDefinition& scene,
                     Diagnostics& problems) {
  Reader r(j, where, problems);
  ControllerDef c;
  c.where = where;
  r.read("type", c.type, true);
  r.read("name", c.name);
  if (c.name.empty()) c.name = c.type;
  c.where = where + " (" + c.name + ")";
  r.read("on", c.on, true);
  if (const json* fields = r.get("fields")) {
    if (!fields->is_object()) {
      r.fail("fields", "expected an object of field values");
    } else {
      for (const auto& [name, value] : fields->items()) {
        c.fields[name] = value;
        c.fieldWhere[name] = c.where + ": fields." + name;
      }
    }
  }
  if (!c.type.empty()) scene.controllers.push_back(std::move(c));
}

// What reading a scene file and the files it includes shares.
struct Loading {
  SceneDefinition& scene;
  Diagnostics& problems;
  fs::path root;  // the canonical folder of the scene file: every include stays inside it
  std::set<fs::path> visited;
};

// The canonical form of a scene's folder, or its absolute form when that cannot be had.
fs::path sceneFolder(const fs::path& dir) {
  const fs::path folder = dir.empty() ? fs::path(".") : dir;
  std::error_code failure;
  fs::path canonical = fs::canonical(folder, failure);
  if (!failure) return canonical;
  return fs::absolute(folder, failure).lexically_normal();
}

void parseFile(const std::string& text, const std::string& fileName, const fs::path& baseDir,
               Loading& loading);

// Reads the file at `path` and parses it; problems in it are reported under `fileName`, a
// file that cannot be read under `from`.
void readAndParse(const fs::path& path, const std::string& fileName, const std::string& from,
                  Loading& loading) {
  std::string text;
  if (auto error = readSceneFile(path, text)) {
    loading.problems.add(from, "cannot read '" + path.string() + "': " + *error);
    return;
  }
  parseFile(text, fileName, path.parent_path(), loading);
}

void parseInclude(const fs::path& path, const std::string& from, Loading& loading) {
  fs::path resolved;
  if (auto error = resolveInclude(path, loading.root, resolved)) {
    loading.problems.add(from, "cannot read '" + path.string() + "': " + *error);
    return;
  }
  if (!loading.visited.insert(resolved).second) {
    loading.problems.add(from, "'" + path.string() + "' is included twice");
    return;
  }
  readAndParse(resolved, resolved.lexically_relative(loading.root).string(), from, loading);
}

// A tune's notes: [MIDI note 0 to 127 (0: a rest), beats], lasting at most kLongestTune.
void parseNotes(Reader& r, MusicDef& m) {
  constexpr float kLongestBeats = 64;
  constexpr float kLongestTune = 300;
  const json* notes = r.get("notes");
  if (notes && !notes->is_array()) r.fail("notes", "expected a list of [midi note, beats]");
  if (notes && notes->is_array()) {
    for (const auto& n : *notes) {
      const bool fits = n.is_array() && n.size() == 2 && isInt32Number(n[0]) &&
                        n[0].get<int>() >= 0 && n[0].get<int>() <= 127 && isFloatNumber(n[1]) &&
                        n[1].get<float>() > 0 && n[1].get<float>() <= kLongestBeats;
      if (fits) {
        m.notes.emplace_back(n[0].get<int>(), n[1].get<float>());
      } else {
        r.fail("notes",
               "expected [midi note 0 to 127, beats above 0 up to 64], found " + excerpt(n));
      }
    }
  }
  if (m.notes.empty()) r.fail("notes", "a tune needs notes");
  float beats = 0;
  for (const auto& note : m.notes)
    beats += note.second;
  if (beats * 60 / m.tempo > kLongestTune) r.fail("notes", "a tune lasts at most 300 s");
}

void parseMixers(Reader& file, SceneDefinition& scene) {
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
        scene.mixers[name][param] = value.get<float>();
      } else {
        file.fail("mixers." + name + "." + param,
                  "expected a number within float range, found " + excerpt(value));
      }
    }
  }
}

void parseFile(const std::string& text, const std::string& fileName, const fs::path& baseDir,
               Loading& loading) {
  SceneDefinition& scene = loading.scene;
  Diagnostics& problems = loading.problems;
  std::optional<json> parsed = parseStrictJson(text, fileName, problems);
  if (!parsed) return;
  const json& j = *parsed;
  Reader file(j, fileName, problems);
  std::string sceneName;
  file.read("scene", sceneName);
  if (!sceneName.empty()) {
    if (!scene.name.empty() && scene.name != sceneName) {
      file.fail("scene", "a second scene name '" + sceneName + "'");
    }
    scene.name = sceneName;
  }
  parseMixers(file, scene);
  eachEntry(file, "pictures", [&](const json& e, std::size_t k) {
    std::string where = entryWhere(fileName, "picture", e, k);
    Reader r(e, where, problems);
    PictureDef p;
    p.where = where;
    r.read("name", p.name, true);
    if (const json* draw = r.get("draw")) parseDraw(*draw, where + ": draw", p.draw, problems);
    if (!p.name.empty()) scene.pictures.push_back(std::move(p));
  });
  eachEntry(file, "sounds", [&](const json& e, std::size_t k) {
    std::string where = entryWhere(fileName, "sound", e, k);
    Reader r(e, where, problems);
    SoundDef s;
    s.where = where;
    r.read("name", s.name, true);
    readTone(r, s);
    eachEntry(r, "layers", [&](const json& l, std::size_t n) {
      Reader lr(l, where + ": layers[" + std::to_string(n) + "]", problems);
      SoundDef layer = s;
      layer.layers.clear();
      lr.read("at", layer.at);
      readTone(lr, layer);
      if (layer.at < 0 || layer.at + layer.duration > kLongestSound) {
        lr.fail("at", "the layer must start at 0 s or later and end by 10 s");
      }
      s.layers.push_back(std::move(layer));
    });
    if (!s.name.empty()) scene.sounds.push_back(std::move(s));
  });
  eachEntry(file, "music", [&](const json& e, std::size_t k) {
    std::string where = entryWhere(fileName, "music", e, k);
    Reader r(e, where, problems);
    MusicDef m;
    m.where = where;
    r.read("name", m.name, true);
    r.read("carrier", m.carrier, true);
    r.read("wave", m.wave);
    if (!kWaves.count(m.wave)) r.fail("wave", kWaveError);
    r.read("tempo", m.tempo);
    if (m.tempo < 20 || m.tempo > 400) {
      r.fail("tempo", "must be from 20 to 400 beats per minute");
      m.tempo = 100;
    }
    r.read("volume", m.volume);
    parseNotes(r, m);
    if (!m.name.empty()) scene.music.push_back(std::move(m));
  });
  eachEntry(file, "animations", [&](const json& e, std::size_t k) {
    std::string where = entryWhere(fileName, "animation", e, k);
    Reader r(e, where, problems);
    AnimationDef a;
    a.where = where;
    r.read("name", a.name, true);
    r.read("object", a.object, true);
    const json* keys = r.get("keys");
    if (keys && !keys->is_array()) r.fail("keys", "expected a list of [time, dx, dy]");
    if (keys && keys->is_array()) {
      for (const auto& key : *keys) {
        if (key.is_array() && key.size() == 3 &&
            std::all_of(key.begin(), key.end(), isFloatNumber)) {
          a.keys.push_back({key[0].get<float>(), key[1].get<float>(), key[2].get<float>()});
        } else {
          r.fail("keys", "expected [time, dx, dy] within float range, found " + excerpt(key));
        }
      }
    }
    if (!a.name.empty()) scene.animations.push_back(std::move(a));
  });
  eachEntry(file, "objects", [&](const json& e, std::size_t k) {
    parseObject(e, entryWhere(fileName, "object", e, k), scene, problems);
  });
  eachEntry(file, "controllers", [&](const json& e, std::size_t k) {
    std::string where = fileName + ": controller #" + std::to_string(k + 1);
    if (e.is_object() && e.contains("type") && e["type"].is_string()) {
      where = fileName + ": controller " + e["type"].get<std::string>();
    }
    parseController(e, where, scene, problems);
  });
  eachEntry(file, "include", [&](const json& e, std::size_t k) {
    if (!e.is_string()) {
      file.fail("include[" + std::to_string(k) + "]", "expected a file name");
      return;
    }
    parseInclude(baseDir / e.get<std::string>(), fileName + ": include[" + std::to_string(k) + "]",
                 loading);
  });
}

void buildResources(const SceneDefinition& def, SceneResources& out, Diagnostics& problems) {
  for (const auto& p : def.pictures) {
    auto res = std::make_unique<PictureResource>();
    res->pictureName = p.name;
    res->draw = p.draw;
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

std::unique_ptr<LoadedScene> finish(std::unique_ptr<LoadedScene> scene,
                                    const ControllerRegistry& registry, Diagnostics& problems) {
  if (scene->definition.name.empty())
    problems.add("scene", "no file names the scene (\"scene\": ...)");
  buildResources(scene->definition, scene->resources, problems);
  { Scene check(scene->definition, scene->resources, registry, {}, problems); }
  if (!problems.empty()) return nullptr;
  return scene;
}

}  // namespace

LoadedScene::~LoadedScene() = default;

std::unique_ptr<LoadedScene> loadSceneText(const std::string& text, const std::string& fileName,
                                           const std::filesystem::path& baseDir,
                                           const ControllerRegistry& registry,
                                           Diagnostics& problems) {
  auto scene = std::make_unique<LoadedScene>();
  Loading loading{scene->definition, problems, sceneFolder(baseDir), {}};
  parseFile(text, fileName, baseDir, loading);
  return finish(std::move(scene), registry, problems);
}

std::unique_ptr<LoadedScene> loadSceneFile(const std::filesystem::path& path,
                                           const ControllerRegistry& registry,
                                           Diagnostics& problems) {
  auto scene = std::make_unique<LoadedScene>();
  Loading loading{scene->definition, problems, sceneFolder(path.parent_path()), {}};
  std::error_code failure;
  fs::path resolved = fs::canonical(path, failure);
  if (!failure) loading.visited.insert(resolved);
  readAndParse(path, path.filename().string(), path.string(), loading);
  return finish(std::move(scene), registry, problems);
}

}  // namespace sea
