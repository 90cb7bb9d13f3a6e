/*
 * Switches the menu and its sound and home panels by hiding one object and showing another.
 * Closing a sub-panel leads back to the menu, and of these handlers only the one that closes the
 * menu itself brings InterstiAd back. The reset of the saved game and the teardown of the scene
 * are here too.
 */
#include "flow/item.h"
#include "flow/progress_keys.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Item::bindMenu(ClassBuilder<Item>& b) {
  b.op("PushButtonMenu", &Item::PushButtonMenu)
      .op("PushButtonMenuF", &Item::PushButtonMenuF)
      .op("PushButtonSound", &Item::PushButtonSound)
      .op("PushButtonSoundF", &Item::PushButtonSoundF)
      .op("PushButtonHome", &Item::PushButtonHome)
      .op("PushButtonHomeF", &Item::PushButtonHomeF)
      .op("PushButtonSaku", &Item::PushButtonSaku);
}

void Item::PushButtonMenu() {
  MenuG->show();
  InterstiAd->hide();
  play(se[5]);
}

void Item::PushButtonMenuF() {
  MenuG->hide();
  InterstiAd->show();
  play(se[3]);
}

void Item::PushButtonSound() {
  MenuG->hide();
  SoundB->show();
  play(se[5]);
}

void Item::PushButtonSoundF() {
  MenuG->show();
  SoundB->hide();
  play(se[3]);
}

void Item::PushButtonHome() {
  MenuG->hide();
  HomeB->show();
  play(se[5]);
}

void Item::PushButtonHomeF() {
  MenuG->show();
  HomeB->hide();
  play(se[3]);
}

// Erases the saved game; the game in progress goes on unchanged.
void Item::PushButtonSaku() {
  for (std::string_view key : kResetKeys)
    store().remove(std::string(key));
}

// Start registered this object by reference, so it must leave the listeners before it is gone.
void Item::OnDestroy() {
  secondaryAds().removeListener(*this);
}

}  // namespace sea
