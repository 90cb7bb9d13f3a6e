/*
 * Opens and closes the hint and answer panels and fills them from the player's current stage.
 * PushButtonHintKaku() shows Hint or HintA depending on the lock; a reward unlocks it and leads
 * from HintA to Hint. Opening a panel does not set its text: PushButtonHint() and
 * PushButtonAnswer() do that.
 */
#include "hints/hints.h"

#include "hints/hint_stages.h"
#include "host/class_builder.h"
#include "host/scene_object.h"
#include "host/text_label.h"

namespace sea {

void Hints::bind(PartBuilder<Hints> b) {
  b.text("text", &Hints::text)
      .text("textA", &Hints::textA)
      .object("HintA", &Hints::HintA)
      .object("Hint", &Hints::Hint)
      .object("AnwserB", &Hints::AnwserB);
  b.op("PushButtonHintKaku", &Hints::PushButtonHintKaku)
      .op("PushButtonHintAF", &Hints::PushButtonHintAF)
      .op("PushButtonHintF", &Hints::PushButtonHintF)
      .op("PushButtonAnwserKaku", &Hints::PushButtonAnwserKaku)
      .op("PushButtonAnwserKakuF", &Hints::PushButtonAnwserKakuF)
      .op("PushButtonHint", &Hints::PushButtonHint)
      .op("PushButtonAnswer", &Hints::PushButtonAnswer)
      .op("ShowRewardResult", &Hints::ShowRewardResult);
}

void Hints::PushButtonHintKaku() {
  if (hintLock.unlocked == 1) {
    Hint->show();
    play(Sound::Open);
  } else if (hintLock.unlocked == 0) {
    HintA->show();
    // menuPanel refers to the menu's own pointer, so an object assigned after construction is seen
    // here.
    menuPanel->hide();
    play(Sound::Open);
  }
}

void Hints::PushButtonHintAF() {
  HintA->hide();
  menuPanel->show();
  play(Sound::Close);
}

void Hints::PushButtonHintF() {
  Hint->hide();
  HintA->hide();
  menuPanel->show();
  play(Sound::Close);
}

void Hints::PushButtonAnwserKaku() {
  AnwserB->show();
  play(Sound::Close);
}

void Hints::PushButtonAnwserKakuF() {
  AnwserB->hide();
  play(Sound::Close);
}

void Hints::PushButtonHint() {
  // With every stage done currentStage() returns null and the label keeps its text; the answer
  // below works the same way.
  if (const HintStage* stage = currentStage(progress)) text->setText(std::string(stage->hint));
}

void Hints::PushButtonAnswer() {
  if (const HintStage* stage = currentStage(progress))
    textA->setText(std::string(stage->answerText()));
}

void Hints::ShowRewardResult() {
  hintLock.unlock();
  showHint();
}

void Hints::showHint() {
  Hint->show();
  HintA->hide();
}

}  // namespace sea
