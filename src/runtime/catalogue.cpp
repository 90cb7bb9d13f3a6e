/*
 * Turns PO text into a map from Japanese text to translation and looks texts up in it. The reader
 * gathers one msgid and msgstr at a time and stores the pair once a blank line, a comment, the
 * next msgid or the end of the text closes it. The first problem stops the reading, and the caller
 * gets no catalogue instead of a partial one. Translation asks the map only when the language is
 * English.
 */
#include "runtime/catalogue.h"

#include <fstream>
#include <sstream>

namespace sea {
namespace {

// Reads a PO file line by line into entries.
class PoReader {
 public:
  // Keeps a view of the text and a reference to the name, so both must outlive the reader.
  PoReader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  bool read(std::map<std::string, std::string, std::less<>>& out, std::string& error) {
    while (nextLine()) {
      std::string_view line = trimmed(line_);
      if (line.empty()) {
        if (!finishEntry(out)) break;
      } else if (line.starts_with("#")) {
        // A comment ends a string that runs on; it may not come between msgid and msgstr.
        if (!finishEntry(out)) break;
        // Set after finishEntry, which clears the flag when it closes an entry. With no msgid open
        // it returns early, so the flag lasts through further comments and blank lines up to the
        // msgid it marks.
        if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) fuzzy_ = true;
      } else if (line.starts_with("\"")) {
        if (!current_) {
          fail("a string outside any msgid or msgstr");
          break;
        }
        if (!appendString(line, *current_)) break;
      } else if (!keyword(line, out)) {
        break;
      }
    }
    // The last entry may end with the text, without a blank line to close it.
    if (error_.empty()) finishEntry(out);
    error = error_;
    return error_.empty();
  }

 private:
  bool nextLine() {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = text_.substr(pos_, end - pos_);
    if (line_.ends_with('\r')) line_.remove_suffix(1);
    // For a last line without a newline this lands one past the end, which the test at the top
    // covers.
    pos_ = end + 1;
    ++lineNumber_;
    return true;
  }

  static std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
      s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
      s.remove_suffix(1);
    return s;
  }

  void fail(const std::string& what) {
    if (error_.empty()) error_ = name_ + ":" + std::to_string(lineNumber_) + ": " + what;
  }

  bool keyword(std::string_view line, std::map<std::string, std::string, std::less<>>& out) {
    std::size_t space = line.find_first_of(" \t");
    std::string_view word = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? "" : trimmed(line.substr(space));
    if (word == "msgid") {
      if (!finishEntry(out)) return false;
      msgid_.emplace();
      msgidLine_ = lineNumber_;
      // Points into the optional, so strings on the following lines extend the same text.
      // finishEntry sets it to null before it resets the optional.
      current_ = &*msgid_;
    } else if (word == "msgstr") {
      if (!msgid_) return fail("msgstr without a msgid"), false;
      if (msgstr_) return fail("a second msgstr for one msgid"), false;
      msgstr_.emplace();
      current_ = &*msgstr_;
    } else if (word == "msgctxt" || word == "msgid_plural" || word.starts_with("msgstr[")) {
      return fail("'" + std::string(word) + "' is not used by this game's catalogues"), false;
    } else {
      return fail("expected msgid, msgstr, a string or a comment, found '" + std::string(word) +
                  "'"),
             false;
    }
    if (!rest.starts_with("\"")) return fail(std::string(word) + " needs a quoted string"), false;
    return appendString(rest, *current_);
  }

  // Appends one quoted string, with its escapes, and checks that nothing follows it.
  bool appendString(std::string_view quoted, std::string& into) {
    // Starts past the opening quote, which the callers have already checked.
    std::size_t k = 1;
    for (; k < quoted.size() && quoted[k] != '"'; ++k) {
      char c = quoted[k];
      if (c != '\\') {
        into += c;
        continue;
      }
      // A backslash at the very end leaves k at the size, so it is reported as a missing closing
      // quote.
      if (++k == quoted.size()) break;
      switch (quoted[k]) {
        case 'n':
          into += '\n';
          break;
        case 't':
          into += '\t';
          break;
        case '"':
        case '\\':
          into += quoted[k];
          break;
        default:
          return fail(std::string("unknown escape '\\") + quoted[k] + "'"), false;
      }
    }
    if (k >= quoted.size()) return fail("a string without its closing quote"), false;
    if (!trimmed(quoted.substr(k + 1)).empty()) return fail("text after a closing quote"), false;
    return true;
  }

  // Ends the entry read so far; false on a problem.
  bool finishEntry(std::map<std::string, std::string, std::less<>>& out) {
    current_ = nullptr;
    if (!msgid_) return true;
    if (!msgstr_) return failAt(msgidLine_, "msgid without a msgstr");
    // The entry with the empty msgid is the PO header: its charset is checked, if it names one,
    // and it is not stored.
    if (msgid_->empty()) {
      if (msgstr_->find("charset=") != std::string::npos &&
          msgstr_->find("charset=UTF-8") == std::string::npos)
        return failAt(msgidLine_, "the catalogue must be in UTF-8 (charset=UTF-8)");
    } else if (!fuzzy_ && !msgstr_->empty() && !out.emplace(*msgid_, *msgstr_).second) {
      // Only stored entries can clash: a fuzzy or untranslated one may share its msgid with
      // another.
      return failAt(msgidLine_, "the msgid is given twice");
    }
    msgid_.reset();
    msgstr_.reset();
    fuzzy_ = false;
    return true;
  }

  bool failAt(int line, const std::string& what) {
    lineNumber_ = line;
    fail(what);
    return false;
  }

  std::string_view text_;
  const std::string& name_;
  std::size_t pos_ = 0;
  std::string_view line_;
  int lineNumber_ = 0, msgidLine_ = 0;
  std::optional<std::string> msgid_, msgstr_;
  std::string* current_ = nullptr;
  bool fuzzy_ = false;
  std::string error_;
};

}  // namespace

std::optional<Catalogue> Catalogue::parse(std::string_view text, const std::string& name,
                                          std::string& error) {
  Catalogue out;
  if (!PoReader(text, name).read(out.entries_, error)) return std::nullopt;
  return out;
}

std::optional<Catalogue> Catalogue::read(const std::filesystem::path& path, std::string& error) {
  // Binary mode passes the bytes on unchanged; nextLine drops the carriage returns itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path.string(), error);
}

const std::string* Catalogue::find(std::string_view japanese) const {
  auto it = entries_.find(japanese);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalogue::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, value] : entries_)
    out.push_back(key);
  return out;
}

const std::string* Translation::find(const std::string& japanese) const {
  if (language_ != Language::English || !english_) return nullptr;
  return english_->find(japanese);
}

// The result refers to the catalogue's entry or to the argument itself, so a reference obtained
// from a temporary string must not be kept.
const std::string& Translation::operator()(const std::string& japanese) const {
  const std::string* found = find(japanese);
  return found ? *found : japanese;
}

Language Translation::languageOf(const std::string& japanese) const {
  return find(japanese) ? Language::English : Language::Japanese;
}

}  // namespace sea
