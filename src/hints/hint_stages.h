#pragma once

#include <array>
#include <string_view>

#include "parts/progress.h"

namespace sea {

struct HintStage {
  bool Progress::*flag;
  std::string_view hint;
  // Empty: the answer is the hint text.
  std::string_view answer;

  std::string_view answerText() const { return answer.empty() ? hint : answer; }
};

extern const std::array<HintStage, 40> kHintStages;

// The first stage whose flag is still false, or null when every stage is done. Later flags
// are not read.
const HintStage* currentStage(const Progress& progress);

}  // namespace sea
