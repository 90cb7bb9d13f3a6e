#pragma once

#include "parts/part_host.h"

namespace sea {

// The hint and answer panels of the menu, with the texts of the stage the player has reached.
// The hint panel opens only while the hint lock is unlocked; otherwise the panel that offers
// the video does, in place of the menu's own panel, which the menu part owns.
class Hints : public ItemPart {
 public:
  Hints(const PartContext& context, SceneObject*& menuPanel)
      : ItemPart(context), menuPanel(menuPanel) {}
  static void bind(PartBuilder<Hints> b);

  void PushButtonHintKaku();
  void PushButtonHintAF();
  void PushButtonHintF();
  void PushButtonAnwserKaku();
  void PushButtonAnwserKakuF();
  void PushButtonHint();
  void PushButtonAnswer();
  // The reward of the video: the lock opens and the hint shows.
  void ShowRewardResult();
  // The hint panel in place of the one that offers the video.
  void showHint();

  TextLabel *text = nullptr, *textA = nullptr;
  SceneObject *HintA = nullptr, *Hint = nullptr, *AnwserB = nullptr;

 private:
  SceneObject*& menuPanel;
};

}  // namespace sea
