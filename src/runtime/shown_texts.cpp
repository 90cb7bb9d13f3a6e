/*
 * Swaps text primitives for translated copies, cached by the primitive's address.
 */
#include "runtime/shown_texts.h"

namespace sea {

const DrawOp& ShownTexts::of(const DrawOp& op) {
  if (op.kind != DrawOp::Kind::Text || translation_.language() == Language::Japanese) return op;
  auto [it, added] = known_.try_emplace(&op);
  // Text not in Japanese leaves an empty entry, so later calls return `op` without checking its
  // language again.
  if (added && translation_.languageOf(op.text) != Language::Japanese) {
    DrawOp translated = op;
    translated.text = translation_(op.text);
    translated.language = translation_.language();
    it->second = std::move(translated);
  }
  return it->second ? *it->second : op;
}

}  // namespace sea
