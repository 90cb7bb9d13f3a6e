#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "runtime/frame.h"
#include "support/play_game.h"

namespace sea::test {
namespace {

// Controls whose hit area stays below a fingertip (kMinTarget, 44 CSS px on a phone 390 wide)
// because the layout leaves no room, with the least each must keep. A control below the size
// that is not here, or below what it keeps, fails.
struct Exception {
  const char* names;  // space-separated; a name ending in '*' stands for every name it starts
  float keeps;
  const char* why;
};
const Exception kExceptions[] = {
    {"*I", 107, "the item slots: ten across the bar leave 107 between neighbours"},
    {"*Inspect", 38, "each slot's magnifier sits on its slot, which takes the rest around it"},
    {"FRight LRight RRight BRight BLeft RLeft", 120,
     "the side arrows: the views' hotspots stand 14 px from them, 2 px short"},
    {"FrontDown KuziSumoD YadoD HariHikiD RightDown RoomInD RoomOtherD StobuD OtyaHikiD BTanD", 120,
     "the back buttons: below them the edge of the view, above them the views' hotspots"},
    {"BackDown", 110, "on walls 56 and 57 the pool's and the hermit crab's hotspots come closer"},
    {"KinTanD SumoD", 96,
     "on walls 21 and 45 the drawer's and the water's hotspots reach under the back button"},
};

const Exception* exceptionFor(const std::string& name) {
  for (const Exception& e : kExceptions) {
    std::string names = e.names, word;
    for (std::size_t at = 0; at <= names.size(); ++at) {
      if (at < names.size() && names[at] != ' ') {
        word += names[at];
        continue;
      }
      bool matches = word.front() == '*' ? name.size() > word.size() - 1 &&
                                               name.compare(name.size() - (word.size() - 1),
                                                            word.size() - 1, word, 1) == 0
                                         : name == word;
      if (matches) return &e;
      word.clear();
    }
  }
  return nullptr;
}

// Plays the whole game and looks at every screen it passes: after each command that may change
// what is on screen, every button's hit area, its smaller side noted.
class MeasuringSession : public PlaySession {
 public:
  nlohmann::json cmd(const std::string& line) override {
    nlohmann::json answer = PlaySession::cmd(line);
    static const std::set<std::string> kChanging = {"press", "click", "advance", "key",
                                                    "pad",   "call",  "restart", "ad"};
    std::string verb = line.substr(0, line.find(' '));
    if (kChanging.count(verb)) measure();
    return answer;
  }
  std::map<std::string, float> small;  // name: the smallest side seen
  int screens = 0;

 private:
  void measure() {
    nlohmann::json buttons = PlaySession::cmd("buttons");
    ++screens;
    for (const auto& b : buttons["buttons"]) {
      float side = std::min(b["hit"][2].get<float>(), b["hit"][3].get<float>());
      if (side >= kMinTarget) continue;
      std::string name = b["name"];
      auto [it, added] = small.try_emplace(name, side);
      if (!added) it->second = std::min(it->second, side);
    }
  }
};

TEST(TargetSize, EveryControlOfTheWholeGameIsAFingertipWideUnlessItsNeighboursLeaveNoRoom) {
  MeasuringSession p;
  playWholeGame(p);
  EXPECT_GT(p.screens, 500);
  std::string below;
  for (const auto& [name, side] : p.small) {
    const Exception* e = exceptionFor(name);
    if (!e || side < e->keeps) below += "  " + name + ": " + std::to_string(side) + "\n";
  }
  EXPECT_TRUE(below.empty()) << "controls below " << kMinTarget << " px:\n" << below;
}

}  // namespace
}  // namespace sea::test
