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
  // The Latin face of English texts, regular and bold: Noto Sans, the Latin member of the
  // Japanese face's family. None: English is drawn with the Japanese face's Latin letters.
  std::optional<FontFile> latinRegular, latinBold;
};

struct FontLookup {
  std::optional<FontFiles> files;
  std::string error;  // when none: what is missing and which package brings it
};

// Asks fontconfig for a Japanese face ("Noto Sans CJK JP", then sans-serif:lang=ja), its bold
// weight, the Latin face of English texts ("Noto Sans", regular and bold, only that family) and
// the colour emoji face ("Noto Color Emoji"). A face counts only if it has the characters it is
// wanted for.
FontLookup findFonts();

}  // namespace sea
