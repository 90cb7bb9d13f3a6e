/*
 * Swaps the in-game menu's panels and erases the saved game on request. PushButtonMenu() opens
 * MenuG and PushButtonMenuF() closes it; the sound and home buttons replace MenuG with their own
 * panel, and the matching F operations bring it back.
 */
#include "flow/menu.h"

#include "flow/progress_keys.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

void Menu::bind(PartBuilder<Menu> b) {
  b.object("MenuG", &Menu::MenuG).object("HomeB", &Menu::HomeB).object("SoundB", &Menu::SoundB);
  b.op("PushButtonMenu", &Menu::PushButtonMenu)
      .op("PushButtonMenuF", &Menu::PushButtonMenuF)
      .op("PushButtonSound", &Menu::PushButtonSound)
      .op("PushButtonSoundF", &Menu::PushButtonSoundF)
      .op("PushButtonHome", &Menu::PushButtonHome)
      .op("PushButtonHomeF", &Menu::PushButtonHomeF)
      .op("PushButtonSaku", &Menu::PushButtonSaku);
}

void Menu::PushButtonMenu() {
  MenuG->show();
  // InterstiAd stays hidden while the sound or home panel is up too, since in this class only
  // PushButtonMenuF() shows it again.
  overlays.InterstiAd->hide();
  play(Sound::Open);
}

void Menu::PushButtonMenuF() {
  MenuG->hide();
  overlays.InterstiAd->show();
  play(Sound::Close);
}

void Menu::PushButtonSound() {
  MenuG->hide();
  SoundB->show();
  play(Sound::Open);
}

void Menu::PushButtonSoundF() {
  MenuG->show();
  SoundB->hide();
  play(Sound::Close);
}

void Menu::PushButtonHome() {
  MenuG->hide();
  HomeB->show();
  play(Sound::Open);
}

void Menu::PushButtonHomeF() {
  MenuG->show();
  HomeB->hide();
  play(Sound::Close);
}

// Erases the saved game; the game in progress goes on unchanged.
void Menu::PushButtonSaku() {
  eraseSavedGame(host.saveStore());
}

}  // namespace sea
