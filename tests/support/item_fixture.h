#pragma once

#include <string>

#include "support/game_fixture.h"

namespace sea::test {

// A game whose Item controller a test reads by its flags and objects and drives by its
// operations, called as the buttons of the item uses call them.
class ItemFixture : public GameFixture {
 protected:
  // Whether the object that an Item field names is itself shown: "MakiI" for Item.MakiI.
  bool shownSelf(const std::string& name);
  bool flag(const std::string& name);
  void call(const std::string& operation);
  // The item picked up and selected in the bar.
  void obtainAndSelect(const std::string& stem);
};

}  // namespace sea::test
