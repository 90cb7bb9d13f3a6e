#pragma once

#include <cstdint>

#include "host/controller_class.h"
#include "host/scene_controller.h"

namespace sea {

struct BlackTransition;

// The player's view changes: each handler moves the view panel to one wall, switches the
// navigation buttons and plays a sound. The plain handlers are rows of the handler table
// (view_changes.h); two more go to their wall through the black overlay.
class move final : public SceneController {
 public:
  static ControllerClass describe();

  void Start() override;

  // Through the black overlay to the floor above the mansion room (wall 66) and to the alarm
  // clock behind the elevator (wall 73).
  void PushButtonUp();
  void PushButtonClock();

  SoundSlot se, se1, se2, se3;
  static constexpr std::int32_t Wall_FRONT = 1;
  SceneObject* panelWalls = nullptr;
  // Names the Front view at start; nothing reads it.
  std::int32_t wallNo = 0;
  SceneObject* BlackIA = nullptr;

  // The navigation buttons: arrows on the four main views and back buttons on the close-ups.
#define SEA_NAVIGATION_BUTTON(name) SceneObject* name = nullptr;
#include "navigation/navigation_buttons.def"

 private:
  // The DisplayWall family: DisplayWall for wall 0, DisplayWall1 to DisplayWall74 for the
  // others. Puts the panel at the wall's position and does nothing else.
  void DisplayWall(int wall);
  void arriveThroughBlack(const BlackTransition& transition);

  void UIdo();
  void UOwa();
  void CIdo();
  void COwa();
};

}  // namespace sea
