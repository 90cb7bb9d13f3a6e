/*
 * Shows the hint and answer for the player's current stage, behind a lock held in i. While i is 0
 * the hint button opens HintA instead; a reward sets i to 1 and swaps HintA for Hint. The texts
 * are looked up at each press from the progress flags.
 */
#include "flow/item.h"
#include "hints/hint_stages.h"
#include "host/class_builder.h"
#include "host/scene_object.h"
#include "host/text_label.h"

namespace sea {

void Item::bindHints(ClassBuilder<Item>& b) {
  b.text("text", &Item::text).text("textA", &Item::textA).integer("i", &Item::i);
  b.op("PushButtonHintKaku", &Item::PushButtonHintKaku)
      .op("PushButtonHintAF", &Item::PushButtonHintAF)
      .op("PushButtonHintF", &Item::PushButtonHintF)
      .op("PushButtonAnwserKaku", &Item::PushButtonAnwserKaku)
      .op("PushButtonAnwserKakuF", &Item::PushButtonAnwserKakuF)
      .op("PushButtonHint", &Item::PushButtonHint)
      .op("PushButtonAnswer", &Item::PushButtonAnswer)
      .op("ShowRewardResult", &Item::ShowRewardResult);
}

void Item::PushButtonHintKaku() {
  if (i == 1) {
    Hint->show();
    play(se[5]);
  } else if (i == 0) {
    HintA->show();
    MenuG->hide();
    play(se[5]);
  }
}

void Item::PushButtonHintAF() {
  HintA->hide();
  MenuG->show();
  play(se[3]);
}

void Item::PushButtonHintF() {
  Hint->hide();
  HintA->hide();
  MenuG->show();
  play(se[3]);
}

void Item::PushButtonAnwserKaku() {
  AnwserB->show();
  play(se[3]);
}

void Item::PushButtonAnwserKakuF() {
  AnwserB->hide();
  play(se[3]);
}

void Item::PushButtonHint() {
  // currentStage gives null when every stage is done; the label then keeps the text it had.
  if (const HintStage* stage = currentStage(*this)) text->setText(std::string(stage->hint));
}

void Item::PushButtonAnswer() {
  if (const HintStage* stage = currentStage(*this))
    textA->setText(std::string(stage->answerText()));
}

void Item::ShowRewardResult() {
  // No handler here sets i back, so from now on the hint button opens Hint directly.
  i = 1;
  Hint->show();
  HintA->hide();
}

}  // namespace sea
