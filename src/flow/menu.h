#pragma once

#include "parts/part_host.h"

namespace sea {

// The in-game menu, its sound and home panels, and the reset of the saved game.
class Menu : public ItemPart {
 public:
  explicit Menu(const PartContext& context) : ItemPart(context) {}
  static void bind(PartBuilder<Menu> b);

  void PushButtonMenu();
  void PushButtonMenuF();
  void PushButtonSound();
  void PushButtonSoundF();
  void PushButtonHome();
  void PushButtonHomeF();
  void PushButtonSaku();

  SceneObject *MenuG = nullptr, *HomeB = nullptr, *SoundB = nullptr;
};

}  // namespace sea
