#include "backends/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <initializer_list>
#include <memory>

namespace sea {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A face fontconfig offers, with the weight it reports for it.
struct Match {
  FontFile file;
  bool bold = false;
  std::string family;
};

// The best face for a fontconfig pattern, if it has every character of `needs`.
std::optional<Match> match(FcConfig* config, const char* pattern,
                           std::initializer_list<FcChar32> needs) {
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
  if (!wanted) return std::nullopt;
  FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(config, wanted.get(), &result));
  if (!found) return std::nullopt;
  FcChar8* file = nullptr;
  FcCharSet* chars = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetCharSet(found.get(), FC_CHARSET, 0, &chars) != FcResultMatch) {
    return std::nullopt;
  }
  for (FcChar32 c : needs) {
    if (!FcCharSetHasChar(chars, c)) return std::nullopt;
  }
  int index = 0, weight = 0;
  FcBool emboldened = FcFalse;
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  // The match carries the weight from fontconfig's cache, so the file need not be opened; a
  // face that fontconfig would embolden for the request reports the weight asked for, not its
  // own, and is no bold face.
  FcPatternGetBool(found.get(), FC_EMBOLDEN, 0, &emboldened);
  bool bold = FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight) == FcResultMatch &&
              weight >= FC_WEIGHT_DEMIBOLD && !emboldened;
  FcChar8* family = nullptr;
  FcPatternGetString(found.get(), FC_FAMILY, 0, &family);
  return Match{{reinterpret_cast<const char*>(file), index},
               bold,
               family ? reinterpret_cast<const char*>(family) : ""};
}

// Hiragana a, the kanji of "sea" and the katakana ku: a face without them is no Japanese face.
constexpr std::initializer_list<FcChar32> kJapanese = {0x3042, 0x6D77, 0x30AF};
constexpr std::initializer_list<FcChar32> kEmoji = {0x1F40B, 0x1F419};
// Letters with and without accents, and the curly apostrophe.
constexpr std::initializer_list<FcChar32> kLatin = {'A', 'z', 0x00E9, 0x2019};
constexpr const char* kLatinFamily = "Noto Sans";

// The Latin face of that family at a weight, if fontconfig has that family itself (it would
// offer another family in its place).
std::optional<Match> latinFace(FcConfig* config, const char* pattern, bool wantBold) {
  auto found = match(config, pattern, kLatin);
  if (!found || found->family != kLatinFamily || found->bold != wantBold) return std::nullopt;
  return found;
}

}  // namespace

FontLookup findFonts() {
  FontLookup out;
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) {
    out.error =
        "fontconfig could not load its configuration; install fonts-noto-cjk and check "
        "FONTCONFIG_FILE";
    return out;
  }
  FcConfig* c = config.get();
  auto regular = match(c, "Noto Sans CJK JP", kJapanese);
  auto bold = match(c, "Noto Sans CJK JP:bold", kJapanese);
  if (!regular) regular = match(c, "sans-serif:lang=ja", kJapanese);
  if (!bold || !bold->bold) bold = match(c, "sans-serif:lang=ja:bold", kJapanese);
  if (!regular) {
    out.error =
        "no Japanese font found (fontconfig offers no face with Japanese characters): "
        "install the package fonts-noto-cjk";
    return out;
  }
  auto emoji = match(c, "Noto Color Emoji", kEmoji);
  if (!emoji) emoji = match(c, "emoji:color=true", kEmoji);
  if (!emoji) {
    out.error =
        "no colour emoji font found (fontconfig offers no face with the emoji the game "
        "draws): install the package fonts-noto-color-emoji";
    return out;
  }
  FontFiles files;
  files.regular = regular->file;
  files.boldIsRegular = !bold || !bold->bold;
  files.bold = files.boldIsRegular ? regular->file : bold->file;
  files.emoji = emoji->file;
  auto latinRegular = latinFace(c, "Noto Sans:lang=en", false);
  auto latinBold = latinFace(c, "Noto Sans:lang=en:bold", true);
  if (latinRegular && latinBold) {
    files.latinRegular = latinRegular->file;
    files.latinBold = latinBold->file;
  }
  out.files = files;
  return out;
}

}  // namespace sea
