#pragma once

#include <optional>
#include <string>

namespace sea {

struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection
};

struct FontFiles {
  FontFile regular, bold, emoji;
  bool boldIsRegular = false;  // no bold Japanese face: embolden the regular one
};

struct FontLookup {
  std::optional<FontFiles> files;
  std::string error;  // when none: what is missing and which package brings it
};

// Asks fontconfig for a Japanese face ("Noto Sans CJK JP", then sans-serif:lang=ja), its bold
// weight, and the colour emoji face ("Noto Color Emoji"). A face counts only if it has the
// characters it is wanted for.
FontLookup findFonts();

}  // namespace sea
