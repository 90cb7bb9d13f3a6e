#pragma once

#include <optional>
#include <unordered_map>

#include "runtime/catalogue.h"
#include "runtime/draw_list.h"

namespace sea {

// The scene's text primitives as the player reads them in one language. Each primitive's
// translated form is made the first time it is drawn and kept at a fixed address for as long as
// this lives, so that frames compare it as they compare the scene's own primitives.
class ShownTexts {
 public:
  explicit ShownTexts(Translation translation) : translation_(translation) {}
  ShownTexts(const ShownTexts&) = delete;
  ShownTexts& operator=(const ShownTexts&) = delete;

  const Translation& translation() const { return translation_; }
  // The primitive to draw for `op`: `op` itself unless it is a text with a translation.
  const DrawOp& of(const DrawOp& op);

 private:
  Translation translation_;
  std::unordered_map<const DrawOp*, std::optional<DrawOp>> known_;
};

}  // namespace sea
