/*
 * Turns a JSON drawing list into DrawOps. read handles the primitives and hands each template use
 * to readUse, which expands the body by calling read again, so drawings nest by recursion. A
 * drawing made without problems is kept under its template and arguments, with its cost, inner
 * templates and depth, so that a later use can take it over within the same limits. Problems are
 * reported with their place, and the rest of the list is still read.
 */
#include "runtime/draw_reader.h"

#include <algorithm>
#include <utility>

#include "runtime/json_reader.h"
#include "runtime/png_check.h"
#include "runtime/scene_file.h"

namespace sea {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The most copies one "repeat" makes.
constexpr int kMostRepeats = 1000;

// Moves a primitive by (dx, dy): its points, or its box (a circle's centre).
void translate(DrawOp& op, float dx, float dy) {
  if (op.kind != DrawOp::Kind::Polygon && op.kind != DrawOp::Kind::Line) {
    op.x += dx;
    op.y += dy;
  }
  // Testing k + 1 keeps an odd list in bounds: of 5 numbers the first 4 move.
  for (std::size_t k = 0; k + 1 < op.points.size(); k += 2) {
    op.points[k] += dx;
    op.points[k + 1] += dy;
  }
}

// The template and the arguments of a use, as the text that names the drawing it makes; empty
// when an argument has no text.
std::string drawingKey(const SceneTemplate& t, const json& use) {
  // The placement stays out of the key, so uses that differ only in "at" or "repeat" share one
  // drawing.
  json arguments = json::object();
  for (const auto& [name, value] : use.items()) {
    if (name != "use" && name != "at" && name != "repeat") arguments[name] = value;
  }
  // dump throws on a string that is not valid UTF-8. The empty key then makes readUse expand the
  // template without looking for a kept drawing or keeping the new one.
  try {
    return json(t.name).dump() + arguments.dump();
  } catch (const json::exception&) {
    return {};
  }
}

}  // namespace

DrawOp::Align readAlign(EntryReader& r) {
  std::string align = "left";
  r.read("align", align);
  if (align == "center") return DrawOp::Align::Center;
  if (align == "right") return DrawOp::Align::Right;
  if (align != "left") r.fail("align", "expected left, center or right");
  return DrawOp::Align::Left;
}

void DrawReader::read(const json& list, const Location& where, const fs::path& baseDir,
                      DrawList& out) {
  if (!list.is_array()) {
    problems_.add(where.text(), "expected a list of drawing primitives");
    return;
  }
  out.reserve(out.size() + list.size());
  for (std::size_t k = 0; k < list.size(); ++k) {
    const Location at = where.item(k);
    if (isTemplateUse(list[k])) {
      readUse(list[k], at, out);
      continue;
    }
    EntryReader r(list[k], at, problems_);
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
      // Moves the radius to v[4], where the shared code below reads it: [50, 60, 20] becomes [50,
      // 60, 0, 0, 20].
      v = {v[0], v[1], 0, 0, v[2]};
    } else if (r.numbers("ellipse", v, 4, 4)) {
      op.kind = DrawOp::Kind::Ellipse;
    } else if (r.numbers("polygon", v, 6)) {
      op.kind = DrawOp::Kind::Polygon;
      op.points = std::move(v);
    } else if (r.numbers("line", v, 4)) {
      op.kind = DrawOp::Kind::Line;
      op.points = std::move(v);
      // Replaces what "outline" set, so a line without a "width" is 4 thick.
      op.thickness = 4;
      r.read("width", op.thickness);
    } else if (r.has("text") || r.has("emoji")) {
      bool emoji = r.has("emoji");
      op.kind = emoji ? DrawOp::Kind::Emoji : DrawOp::Kind::Text;
      r.read(emoji ? "emoji" : "text", op.text, true);
      if (!r.numbers("at", v, 4, 4)) r.fail("at", "missing: the box [x, y, w, h] of the text");
      // The box height is the default font size: "at" [10, 20, 200, 32] gives 32.
      op.size = v.size() == 4 ? v[3] : 0;
      r.read("size", op.size);
      op.align = readAlign(r);
      r.read("bold", op.bold);
    } else if (r.has("image")) {
      op.kind = DrawOp::Kind::Image;
      std::string name;
      r.read("image", name, true);
      if (!r.numbers("at", v, 4, 4)) r.fail("at", "missing: the box [x, y, w, h] of the image");
      if (!name.empty()) op.image = image(name, at.member("image"), baseDir);
      // There is no picture when the name is empty or image() failed; such a primitive is left
      // out.
      if (!op.image) continue;
    } else {
      r.fail("", "expected one of rect, circle, ellipse, polygon, line, text, emoji, image, use");
      continue;
    }
    if (op.kind == DrawOp::Kind::Circle) {
      op.x = v[0];
      op.y = v[1];
      op.radius = v[4];
    } else if (v.size() >= 4 && op.points.empty()) {
      // Polygons and lines don't come here: their numbers have moved from v to points.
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

// {"use": "wave", "at": [x, y], "repeat": [count, dx, dy], ...arguments}: the template's
// drawing moved to (x, y), `count` times, each copy (dx, dy) further than the one before.
void DrawReader::readUse(const json& use, const Location& where, DrawList& out) {
  const json& name = use["use"];
  const SceneTemplate* t = name.is_string() ? templates_.find(name.get<std::string>()) : nullptr;
  if (!t) return problems_.add(where.text("use"), "no template named " + excerpt(name));
  if (!t->body.contains("draw")) {
    return problems_.add(where.text(),
                         "template '" + t->name + "' is no drawing: use it in a section");
  }
  // using_ holds the templates now being expanded, so a loop through others is caught too: when a
  // uses b and b uses a, the second a is found here.
  if (std::count(using_.begin(), using_.end(), t->name))
    return problems_.add(where.text(), "template '" + t->name + "' uses itself");
  if (static_cast<int>(using_.size()) >= kMaxTemplateDepth) {
    return problems_.add(where.text(),
                         "templates used " + std::to_string(kMaxTemplateDepth) + " deep");
  }

  float x = 0, y = 0, dx = 0, dy = 0;
  int count = 1;
  // A bad "at" or "repeat" clears this. The use is still instantiated, but its body is not read
  // and nothing is drawn.
  bool placed = true;
  if (use.contains("at")) {
    const json& a = use["at"];
    placed = a.is_array() && a.size() == 2 && isFloatNumber(a[0]) && isFloatNumber(a[1]);
    if (placed) {
      x = a[0].get<float>();
      y = a[1].get<float>();
    } else {
      problems_.add(where.text("at"), "expected [x, y], found " + excerpt(a));
    }
  }
  if (use.contains("repeat")) {
    const json& r = use["repeat"];
    const bool fits = r.is_array() && r.size() == 3 && isInt32Number(r[0]) &&
                      r[0].get<int>() >= 1 && r[0].get<int>() <= kMostRepeats &&
                      isFloatNumber(r[1]) && isFloatNumber(r[2]);
    if (fits) {
      count = r[0].get<int>();
      dx = r[1].get<float>();
      dy = r[2].get<float>();
    } else {
      placed = false;
      problems_.add(where.text("repeat"), "expected [count 1 to " + std::to_string(kMostRepeats) +
                                              ", dx, dy], found " + excerpt(r));
    }
  }
  // Comes before the choice between reuse and expansion, so the enclosing drawing records this
  // name either way.
  if (innerNames_) innerNames_->insert(t->name);
  const std::string key = placed ? drawingKey(*t, use) : std::string();
  const DrawList* drawing = key.empty() ? nullptr : reuse(key);
  DrawList made;
  if (!drawing) {
    const std::size_t problemsBefore = problems_.added();
    const std::size_t budgetBefore = templates_.remaining();
    std::set<std::string> inner;
    // This expansion collects its names and depth apart from the enclosing one. Both are merged
    // outward afterwards, because the record of an outer drawing must cover everything nested in
    // it.
    std::set<std::string>* outerNames = std::exchange(innerNames_, &inner);
    const std::size_t outerDeepest = std::exchange(deepest_, 0);
    auto body = instantiate(*t, use, {"at", "repeat"}, where, templates_, problems_);
    if (body && placed) {
      using_.push_back(t->name);
      deepest_ = std::max(deepest_, using_.size());
      read((*body)["draw"], where.inTemplate(t->name, t->file), t->baseDir, made);
      using_.pop_back();
    }
    const std::size_t deepest = deepest_;
    innerNames_ = outerNames;
    deepest_ = std::max(outerDeepest, deepest);
    // Has to copy the names before the record below takes inner by move.
    if (innerNames_) innerNames_->insert(inner.begin(), inner.end());
    if (!body || !placed) return;
    // A drawing with problems is not kept, so every use expands it again and reports them under
    // its own place.
    if (!key.empty() && problems_.added() == problemsBefore) {
      // The depth is stored relative to this use: with 2 templates open here and 4 at the deepest
      // point, it is 2, and reuse adds it to the depth found there.
      made_[key] = {made, budgetBefore - templates_.remaining(), std::move(inner),
                    deepest - using_.size()};
    }
    drawing = &made;
  }
  // All copies are paid for before the first is made: 12 primitives repeated 50 times spend 600.
  if (!templates_.spend(drawing->size() * static_cast<std::size_t>(count))) {
    if (templates_.firstOverrun()) {
      problems_.add(where.text(), "repeats more primitives than the scene allows");
    }
    return;
  }
  for (int k = 0; k < count; ++k) {
    for (DrawOp op : *drawing) {
      // Each copy starts from the unmoved drawing: "at" [100, 0] with "repeat" [3, 20, 0] puts
      // them at x 100, 120 and 140.
      translate(op, x + dx * static_cast<float>(k), y + dy * static_cast<float>(k));
      out.push_back(std::move(op));
    }
  }
}

const DrawList* DrawReader::reuse(const std::string& key) {
  auto it = made_.find(key);
  if (it == made_.end()) return nullptr;
  const MadeDrawing& m = it->second;
  // Here it would go too deep, use a template that is being expanded or spend more than is
  // left: a new expansion reports that.
  if (using_.size() + m.levels > static_cast<std::size_t>(kMaxTemplateDepth)) return nullptr;
  for (const std::string& name : m.inner) {
    if (std::count(using_.begin(), using_.end(), name)) return nullptr;
  }
  // Tested before spending, so a drawing that does not fit leaves the budget as it was for the new
  // expansion.
  if (templates_.remaining() < m.cost) return nullptr;
  templates_.spend(m.cost);
  // Reuse must leave the same names and depth behind as an expansion. Otherwise the enclosing
  // drawing's record would lack them, and reusing that one could miss a loop or the depth limit.
  if (innerNames_) innerNames_->insert(m.inner.begin(), m.inner.end());
  deepest_ = std::max(deepest_, using_.size() + m.levels);
  return &m.ops;
}

std::shared_ptr<const ImageFile> DrawReader::image(const std::string& name, const Location& where,
                                                   const fs::path& baseDir) {
  fs::path resolved;
  if (auto error = resolveInclude(baseDir / name, root_, resolved)) {
    problems_.add(where.text(), "cannot read '" + name + "': " + *error);
    return nullptr;
  }
  // Keyed by the resolved path, so names that lead to the same file share one ImageFile, which
  // carries the name it was first read under.
  if (auto known = images_.find(resolved); known != images_.end()) return known->second;
  std::string bytes;
  if (auto error = readSceneFile(resolved, bytes)) {
    problems_.add(where.text(), "cannot read '" + name + "': " + *error);
    return nullptr;
  }
  auto file = std::make_shared<ImageFile>();
  file->name = name;
  file->bytes.assign(bytes.begin(), bytes.end());
  if (auto error = checkPng(file->bytes, file->width, file->height)) {
    problems_.add(where.text(), "'" + name + "' is " + *error);
    return nullptr;
  }
  // Reached only after the PNG check, so a file that fails is read and reported again at its next
  // use.
  images_.emplace(resolved, file);
  return file;
}

}  // namespace sea
