/*
 * Turns the templates of scene files into plain entries: checked definitions go into a library,
 * and a use of one is replaced by a copy of its body with the parameters filled in. Templates must
 * be read before the sections that use them are expanded. Expansion goes depth first through
 * nested uses and sorts what it makes by section, so a section's result is complete only after the
 * other sections have been expanded too. A single budget in the library is charged by substitution
 * and by expansion alike, and running out of it is reported once. The finished entries hold
 * addresses into the JSON they came from, which must therefore outlive them.
 */
#include "runtime/scene_templates.h"

#include <algorithm>

#include "runtime/json_numbers.h"
#include "runtime/strict_json.h"

namespace sea {
namespace {

using nlohmann::json;

// The most a loop may repeat its body.
constexpr std::int64_t kLongestLoop = 10000;

// Shared by Substitution and SectionExpander, so the message is the same whichever of them finds
// the budget spent.
constexpr const char* kOverrun =
    "expands to more than the scene allows; does a loop or a template repeat too much?";

bool startsName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
// Digits count only after the first character: lookup scans with this and then tests the first
// character with startsName, so "lamp2" passes and "2lamp" does not.
bool inName(char c) {
  return startsName(c) || (c >= '0' && c <= '9');
}

// What copying a value costs of the expansion budget: one for each JSON value in it and one
// for each kTextBytesPerValue bytes of its texts. Counting stops once it passes `limit`.
std::size_t copyCost(const json& value, std::size_t limit) {
  // The walk keeps its own stack, so deeply nested JSON cannot exhaust the call stack. A result
  // above `limit` is not the full cost, merely enough for spend to refuse it.
  std::size_t cost = 0;
  std::vector<const json*> pending{&value};
  while (!pending.empty() && cost <= limit) {
    const json* v = pending.back();
    pending.pop_back();
    cost += 1;
    if (v->is_string()) {
      // The division rounds down, so a text shorter than kTextBytesPerValue adds nothing beyond
      // the one for its value.
      cost += v->get_ref<const std::string&>().size() / kTextBytesPerValue;
    } else if (v->is_array()) {
      for (const json& e : *v)
        pending.push_back(&e);
    } else if (v->is_object()) {
      for (const auto& [key, member] : *v->get_ptr<const json::object_t*>()) {
        cost += key.size() / kTextBytesPerValue;
        pending.push_back(&member);
      }
    }
  }
  return cost;
}

// Whether `text` is exactly one reference "${name}", and which name.
std::optional<std::string> wholeReference(const std::string& text) {
  // The shortest reference is "${a}", four characters; "${}" is too short and is left to the
  // general text path.
  if (text.size() < 4 || text.compare(0, 2, "${") != 0 || text.back() != '}') return std::nullopt;
  // "${a}${b}" also begins and ends like a reference, but its first brace closes before the end,
  // so it is a text with two references.
  if (text.find('}') != text.size() - 1) return std::nullopt;
  return text.substr(2, text.size() - 3);
}

// Replaces the parameters of a template's body for one use.
class Substitution {
 public:
  Substitution(const SceneTemplate& t, const Location& where, TemplateLibrary& library,
               Diagnostics& problems)
      : template_(t), where_(where), library_(library), problems_(problems) {}

  // The parameters by name, each pointing at its value: an argument in the use, a default made
  // for it, or the item of a loop.
  using Scope = std::map<std::string, const json*, std::less<>>;

  // Builds the copy recursively. After a failure it returns null at once at every level, so the
  // result means something only while ok() is true. Values taken from the scope are copied as they
  // stand: a "${" inside an argument is not expanded again.
  json apply(const json& value, const Scope& scope) {
    if (!ok_ || !spend(1)) return nullptr;
    if (value.is_string()) return text(value.get_ref<const std::string&>(), scope);
    if (value.is_object()) {
      json out = json::object();
      auto& members = *out.get_ptr<json::object_t*>();
      for (const auto& [key, member] : *value.get_ptr<const json::object_t*>()) {
        if (key == "...") {
          spreadMembers(member, scope, out);
          continue;
        }
        // Claims the key with one search before its value is built. A clash with a spread member
        // is caught whichever comes first: here when the spread came earlier, in spreadMembers
        // when it comes later.
        auto [slot, added] = members.try_emplace(key);
        if (added) {
          slot->second = apply(member, scope);
        } else {
          fail("'" + key + "' is given twice");
        }
      }
      return out;
    }
    if (value.is_array()) {
      json out = json::array();
      // Only a first guess at the size: a loop or a spliced list may add no element or many.
      out.get_ptr<json::array_t*>()->reserve(value.size());
      for (const json& element : value)
        applyElement(element, scope, out);
      return out;
    }
    return value;
  }
  bool ok() const { return ok_; }

 private:
  // Counts what the expansion makes against the scene's budget; false (and the use failed) once
  // it is spent.
  bool spend(std::size_t values) {
    // The library tells of an overrun once for all uses, so later uses fail here without a
    // message; ok_ is cleared in both cases so that instantiate still drops the body.
    if (library_.spend(values)) return true;
    if (library_.firstOverrun()) fail(kOverrun);
    ok_ = false;
    return false;
  }
  // Counts a copy of `value`.
  bool spendCopy(const json& value) { return spend(copyCost(value, library_.remaining())); }

  // Reports the first problem of a use and no later one, since what follows is usually a
  // consequence of it.
  void fail(const std::string& what) {
    if (ok_) problems_.add(where_.inTemplate(template_.name, template_.file).text(), what);
    ok_ = false;
  }

  // One element of a list: a loop, a list spliced in ("${name...}") or a value.
  void applyElement(const json& element, const Scope& scope, json& out) {
    // Loops are recognised here, as elements of a list, and not in apply, because only a list has
    // room for several results.
    if (element.is_object() && element.contains("for")) return loop(element, scope, out);
    if (element.is_string()) {
      auto name = wholeReference(element.get_ref<const std::string&>());
      // "${lamps...}" gives the name "lamps..." of 8 characters, so "lamps" is looked up. A bare
      // "${...}" has no name before the dots and goes on to lookup, which rejects it.
      if (name && name->size() > 3 && name->compare(name->size() - 3, 3, "...") == 0) {
        const json* list = lookup(name->substr(0, name->size() - 3), scope);
        if (!list) return;
        if (!list->is_array()) {
          return fail("'${" + *name + "}' spreads a list, but the parameter is " + excerpt(*list));
        }
        for (const json& e : *list) {
          if (!spendCopy(e)) return;
          out.push_back(e);
        }
        return;
      }
    }
    out.push_back(apply(element, scope));
  }

  // "...": "${name}" in an object: the members of the object the parameter holds.
  void spreadMembers(const json& member, const Scope& scope, json& out) {
    auto name =
        member.is_string() ? wholeReference(member.get_ref<const std::string&>()) : std::nullopt;
    if (!name) return fail("\"...\" takes \"${name}\" of an object to spread");
    const json* members = lookup(*name, scope);
    if (!members) return;
    if (!members->is_object()) {
      return fail("'${" + *name + "}' spreads an object, but the parameter is " +
                  excerpt(*members));
    }
    // Members are copied one at a time, each paid for first, so a large object stops at the budget
    // instead of being copied whole.
    for (const auto& [key, value] : members->items()) {
      if (out.contains(key)) return fail("'" + key + "' is given twice");
      if (!spendCopy(value)) return;
      out[key] = value;
    }
  }

  // {"for": "lamp", "in": [...] or a count, "index": "n", "do": value}: the value once per
  // item, with the item (and its place from 1) as parameters.
  void loop(const json& element, const Scope& scope, json& out) {
    for (const auto& [key, member] : element.items()) {
      if (key != "for" && key != "in" && key != "do" && key != "index")
        return fail("a loop takes for, in, index and do, not '" + key + "'");
    }
    // Reading a missing key of a const JSON object is not allowed, so each key is known to be
    // present before it is read: "for" from applyElement, the others from the checks below.
    const json& var = element["for"];
    if (!var.is_string() || var.get<std::string>().empty())
      return fail("a loop's \"for\" names its parameter");
    if (!element.contains("in") || !element.contains("do"))
      return fail("a loop needs \"in\" (a list or a count) and \"do\"");
    std::string index;
    if (element.contains("index")) {
      if (!element["index"].is_string()) return fail("a loop's \"index\" names a parameter");
      index = element["index"].get<std::string>();
    }
    // Expanded in the outer scope, before the loop's own parameters exist, so an inner loop can go
    // over "${row}", the item of an outer one.
    json items = apply(element["in"], scope);
    if (!ok_) return;
    // A count of 3 becomes the list 1, 2, 3, and 0 an empty list. A count of -1 or 10001 stays a
    // number and is refused below, before any list is made for it.
    if (isInt32Number(items) && items.get<std::int64_t>() >= 0 &&
        items.get<std::int64_t>() <= kLongestLoop) {
      const auto count = items.get<std::int64_t>();
      items = json::array();
      for (std::int64_t k = 1; k <= count; ++k)
        items.push_back(k);
    }
    if (!items.is_array() || items.size() > kLongestLoop) {
      return fail("a loop goes over a list or a count from 0 to " + std::to_string(kLongestLoop) +
                  ", found " + excerpt(items));
    }
    // A copy, so the loop's parameters hide outer ones of the same name and vanish when it ends.
    Scope inner = scope;
    json place;
    for (std::size_t k = 0; k < items.size() && ok_; ++k) {
      // The scope points into `items` and at `place`, so neither may move while the body is built;
      // `place` is assigned anew rather than replaced. The index is set second and wins if both
      // names are equal.
      inner[var.get<std::string>()] = &items[k];
      place = k + 1;
      if (!index.empty()) inner[index] = &place;
      // Each item adds exactly one element: a "do" that is a list is added as a nested list, not
      // spliced in.
      out.push_back(apply(element["do"], inner));
    }
  }

  // A string: one reference is replaced by the value, any other text has each reference
  // replaced by the text of its value.
  json text(const std::string& s, const Scope& scope) {
    if (s.find("${") == std::string::npos) return s;
    // A lone reference keeps the type of its value: with n = 5, "${n}" becomes the number 5, while
    // "a${n}" becomes the text "a5".
    if (auto name = wholeReference(s)) {
      const json* value = lookup(*name, scope);
      return value && spendCopy(*value) ? *value : json(nullptr);
    }
    // With n = 2, "lamp${n}b" has open = 4 and close = 7: "lamp" and "2" are added, `at` moves to
    // 8, and the rest "b" follows at the end. The scan runs over `s`, so inserted text is never
    // searched for references.
    std::string out;
    std::size_t at = 0;
    for (;;) {
      std::size_t open = s.find("${", at);
      if (open == std::string::npos) break;
      std::size_t close = s.find('}', open);
      if (close == std::string::npos) {
        fail("'" + s + "' opens a parameter with ${ and does not close it");
        return nullptr;
      }
      out += s.substr(at, open - at);
      const json* value = lookup(s.substr(open + 2, close - open - 2), scope);
      if (!value) return nullptr;
      if (value->is_string() || value->is_number()) {
        const std::string piece =
            value->is_string() ? value->get_ref<const std::string&>() : value->dump();
        if (!spend(piece.size() / kTextBytesPerValue)) return nullptr;
        out += piece;
      } else {
        fail("'" + s + "' puts " + excerpt(*value) +
             " into a text; only a text or a number can go there");
        return nullptr;
      }
      at = close + 1;
    }
    return out + s.substr(at);
  }

  // "lamp", "lamp.0", "lamp.x": a parameter, an item of a list or a member of an object in it.
  const json* lookup(const std::string& path, const Scope& scope) {
    std::size_t end = 0;
    while (end < path.size() && inName(path[end]))
      ++end;
    const std::string name = path.substr(0, end);
    auto it = scope.find(name);
    if (name.empty() || !startsName(name[0]) || it == scope.end()) {
      fail("'${" + path + "}' names no parameter of the template");
      return nullptr;
    }
    const json* value = it->second;
    while (end < path.size()) {
      if (path[end] != '.') break;
      std::size_t next = path.find('.', end + 1);
      const std::string part =
          path.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1);
      end = next == std::string::npos ? path.size() : next;
      const bool digits = !part.empty() && std::all_of(part.begin(), part.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
      // At most eight digits are accepted, so std::stoul cannot overflow. Digits after an object
      // are tried as a member's name instead.
      if (value->is_array() && digits && part.size() < 9 && std::stoul(part) < value->size()) {
        value = &(*value)[std::stoul(part)];
      } else if (value->is_object() && value->contains(part)) {
        value = &(*value)[part];
      } else {
        fail("'${" + path + "}': " + excerpt(*value) + " has no '" + part + "'");
        return nullptr;
      }
    }
    // Reached with text left over when something other than a dot follows the name, as in
    // "lamp-x".
    if (end != path.size()) {
      fail("'${" + path + "}' is not a parameter's name");
      return nullptr;
    }
    return value;
  }

  const SceneTemplate& template_;
  const Location& where_;
  TemplateLibrary& library_;
  Diagnostics& problems_;
  // Once false it stays false; apply, fail and instantiate all rely on that.
  bool ok_ = true;
};

// Drops the last letter, "objects" giving "object"; "music" has no plural ending to drop.
std::string singular(const std::string& section) {
  if (section == "music") return section;
  return section.substr(0, section.size() - 1);
}

}  // namespace

// Problems are gathered rather than stopping at the first, and a faulty template is left out while
// the rest of the list is still read. May be called for several files: names are unique across all
// of them.
void TemplateLibrary::read(const json& list, const std::string& fileName,
                           const std::filesystem::path& baseDir, Diagnostics& problems) {
  if (!list.is_array()) return problems.add(fileName + ": templates", "expected a list");
  for (std::size_t k = 0; k < list.size(); ++k) {
    const json& entry = list[k];
    std::string where = fileName + ": template #" + std::to_string(k + 1);
    if (!entry.is_object() || !entry.contains("template") || !entry["template"].is_string() ||
        entry["template"].get<std::string>().empty()) {
      problems.add(where, "expected {\"template\": name, ...}");
      continue;
    }
    SceneTemplate t;
    t.name = entry["template"].get<std::string>();
    t.where = where = fileName + ": template '" + t.name + "'";
    t.file = fileName;
    t.baseDir = baseDir;
    t.defaults = json::object();
    t.body = json::object();
    bool ok = true;
    auto fail = [&](const std::string& key, const std::string& what) {
      problems.add(where + ": " + key, what);
      ok = false;
    };
    for (const auto& [key, value] : entry.items()) {
      if (key == "template") continue;
      if (key == "params") {
        if (!value.is_array()) {
          fail(key, "expected a list of parameter names");
          continue;
        }
        for (const json& p : value) {
          // "use" cannot be a parameter, because in a use that key names the template.
          if (p.is_string() && !p.get<std::string>().empty() && p.get<std::string>() != "use") {
            t.params.push_back(p.get<std::string>());
          } else {
            fail(key, "expected a parameter name, found " + excerpt(p));
          }
        }
      } else if (key == "defaults") {
        if (!value.is_object()) fail(key, "expected an object of parameters and their values");
        // Anything but an object leaves the empty object in place, which the check of the
        // parameters below depends on.
        if (value.is_object()) t.defaults = value;
      } else if (key == "draw" || std::count(sections_.begin(), sections_.end(), key)) {
        if (!value.is_array()) fail(key, "expected a list");
        t.body[key] = value;
      } else {
        fail(key, "unknown key");
      }
    }
    if (t.body.contains("draw") && t.body.size() > 1)
      fail("draw", "a drawing template holds a draw list and nothing else");
    if (t.body.empty()) fail("", "a template holds a draw list or entries of sections");
    // A parameter is either required or has a default, since instantiate demands every name in
    // `params` from the use.
    for (const std::string& p : t.params) {
      if (t.defaults.contains(p)) fail("defaults", "'" + p + "' is also a required parameter");
    }
    if (!ok) continue;
    // The first definition stays and the later one is dropped.
    if (templates_.count(t.name)) {
      problems.add(where, "a second template named '" + t.name + "' (the first is " +
                              templates_.at(t.name).where + ")");
      continue;
    }
    // The map's pair builds its key before its value, so the name is copied before `t` is moved
    // from.
    templates_.emplace(t.name, std::move(t));
  }
}

// True for one caller after an overrun, who then reports it; false before an overrun and ever
// after.
bool TemplateLibrary::firstOverrun() {
  if (!overrun_ || told_) return false;
  told_ = true;
  return true;
}

const SceneTemplate* TemplateLibrary::find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

bool TemplateLibrary::spend(std::size_t values) {
  // Compared before subtracting, because the unsigned budget would wrap round. With 5 left,
  // spending 5 succeeds and leaves 0; spending 6 fails and empties the budget, so any later cost
  // above zero fails too.
  if (values > budget_) {
    budget_ = 0;
    overrun_ = true;
    return false;
  }
  budget_ -= values;
  return true;
}

// Checks the arguments first and reports all unknown and missing ones together, then substitutes.
// `skip` names keys of the use that are not arguments. Gives nullopt, with no partial body, when
// anything failed.
std::optional<json> instantiate(const SceneTemplate& t, const json& use,
                                const std::vector<std::string>& skip, const Location& where,
                                TemplateLibrary& library, Diagnostics& problems) {
  Substitution::Scope scope;
  bool ok = true;
  for (const auto& [key, value] : use.items()) {
    if (key == "use" || std::count(skip.begin(), skip.end(), key)) continue;
    if (!std::count(t.params.begin(), t.params.end(), key) && !t.defaults.contains(key)) {
      problems.add(where.text(key), "template '" + t.name + "' has no parameter '" + key + "'");
      ok = false;
      continue;
    }
    // Points into `use`, which must stay unchanged until the body is built.
    scope[key] = &value;
  }
  for (const std::string& p : t.params) {
    if (!scope.count(p)) {
      problems.add(where.text(), "template '" + t.name + "' needs the parameter '" + p + "'");
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  Substitution substitution(t, where, library, problems);
  // A default may be made of what the use gives.
  const Substitution::Scope given = scope;
  // A deque keeps its elements in place as it grows; a vector would move them and leave the
  // scope's pointers dangling. Defaults are expanded with `given`, so with size = 4 in the use
  // "${size}" gives 4, but a default cannot refer to another default.
  std::deque<json> defaults;
  for (const auto& [key, value] : t.defaults.items()) {
    if (!given.count(key)) scope[key] = &defaults.emplace_back(substitution.apply(value, given));
  }
  json body = substitution.apply(t.body, scope);
  // Covers failures in the defaults as well, since one Substitution serves both.
  if (!substitution.ok()) return std::nullopt;
  return body;
}

// Names an entry for messages: in "objects", one named A is "object 'A'", and the first one
// without a name is "object #1".
std::string SectionExpander::label(const std::string& section, const json& entry,
                                   std::size_t index) {
  const char* key = section == "controllers" ? "type" : "name";
  if (entry.is_object() && entry.contains(key) && entry[key].is_string()) {
    const std::string name = entry[key].get<std::string>();
    return section == "controllers" ? "controller " + name : singular(section) + " '" + name + "'";
  }
  return singular(section) + " #" + std::to_string(index + 1);
}

// The resulting entries point into `list`, so it must outlive them. A further call for the same
// section appends.
void SectionExpander::expand(const std::string& section, const json& list) {
  std::vector<std::string> using_;
  for (std::size_t k = 0; k < list.size(); ++k) {
    expandEntry(list[k], section, fileName_ + ": " + label(section, list[k], k), baseDir_,
                own_[section], using_);
  }
}

// The section's own entries come first, then those brought by uses in other sections. Taking
// empties both, so a second call returns nothing unless more was expanded in between.
std::vector<ExpandedEntry> SectionExpander::take(const std::string& section) {
  std::vector<ExpandedEntry> out = std::move(own_[section]);
  for (auto& e : brought_[section])
    out.push_back(std::move(e));
  own_.erase(section);
  brought_.erase(section);
  return out;
}

void SectionExpander::expandEntry(const json& entry, const std::string& section,
                                  const std::string& where, const std::filesystem::path& baseDir,
                                  std::vector<ExpandedEntry>& out,
                                  std::vector<std::string>& using_) {
  if (!isTemplateUse(entry)) {
    // An entry that uses bring keeps the text of where it stands, which grows with every level
    // of templates: that counts too.
    if (!library_.spend(1 + where.size() / kTextBytesPerValue)) {
      if (library_.firstOverrun()) problems_.add(where, kOverrun);
      return;
    }
    // Stores addresses of the entry and of the folder, not copies.
    out.push_back({&entry, where, &baseDir});
    return;
  }
  const json& name = entry["use"];
  const SceneTemplate* t = name.is_string() ? library_.find(name.get<std::string>()) : nullptr;
  if (!t) {
    problems_.add(where + ": use", "no template named " + excerpt(name));
    return;
  }
  // `using_` holds the templates open on the way down to this entry, so A using B using A is
  // caught, while two uses of A side by side are fine. Tested before the depth, so a cycle gets
  // its own message.
  if (std::count(using_.begin(), using_.end(), t->name)) {
    problems_.add(where, "template '" + t->name + "' uses itself");
    return;
  }
  if (static_cast<int>(using_.size()) >= kMaxTemplateDepth) {
    problems_.add(where, "templates used " + std::to_string(kMaxTemplateDepth) + " deep");
    return;
  }
  if (t->body.contains("draw")) {
    problems_.add(where, "template '" + t->name + "' is a drawing: use it in a draw list");
    return;
  }
  // The temporary Location views `where` and lasts until the end of this statement, long enough
  // for instantiate.
  auto body = instantiate(*t, entry, {}, Location(where), library_, problems_);
  if (!body) return;
  // Kept in the expander because the entries made below point into it. The reference is also used
  // after nested uses have added their own expansions, so growing expansions_ must not move its
  // elements.
  const json& expansion = expansions_.emplace_back(std::move(*body));
  using_.push_back(t->name);
  const std::string inside = where + " (template '" + t->name + "' in " + t->file + ")";
  for (const auto& [bodySection, list] : expansion.items()) {
    // Entries of the section being expanded take the place of the use, which keeps their order;
    // those of other sections are set aside for take.
    std::vector<ExpandedEntry>& into = bodySection == section ? out : brought_[bodySection];
    for (std::size_t k = 0; k < list.size(); ++k) {
      // The template's own folder goes with its entries, not the folder of the scene that uses it.
      expandEntry(list[k], bodySection, inside + ": " + label(bodySection, list[k], k), t->baseDir,
                  into, using_);
    }
  }
  // The early returns all come before the push, so the chain is balanced on every path.
  using_.pop_back();
}

}  // namespace sea
