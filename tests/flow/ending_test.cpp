/*
 * Plays the ending on the game's own clock, from putting the battery in the clock to the cleared
 * mark on the title. Each test starts in free play with the battery and the driver picked up,
 * selects an item and then calls the battery control. Effects are checked through object
 * visibility and the event log. Reading the log empties it, so a bare events() call marks where
 * the events of interest begin.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/item_fixture.h"
#include "support/memory_store.h"

namespace sea::test {
namespace {

// The battery into the opened clock, in a game played to free play.
class Ending : public ItemFixture {
 protected:
  // The last call leaves Item.i at 1, so the 0 expected once the battery is in shows a change and
  // not the starting value.
  Ending() {
    playOpening();
    must("call Item.PushButtonDenGet");
    must("call Item.PushButtonDriverGet");
    must("call Item.ShowRewardResult");
  }
};

TEST_F(Ending, TheBatteryControlWithAnotherItemSelectedDoesNothing) {
  must("call Item.PushButtonDriverS");
  events();
  must("call Item.PushButtonDenOn");
  // This outlasts the last step of the ending at 40 s, so an ending started by mistake would have
  // left its events and objects behind.
  must("advance 41");
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(value("Item.i"), 1);
  EXPECT_TRUE(shownSelf("DenI"));
  EXPECT_TRUE(shownSelf("InterstiAd"));
  EXPECT_FALSE(shownSelf("EndG"));
  EXPECT_FALSE(value("Item.doesHaveDenOn").get<bool>());
}

TEST_F(Ending, FortySecondsFromTheBatteryToTheWayBack) {
  must("call Item.PushButtonDenS");
  events();
  must("call Item.PushButtonDenOn");
  // Advancing by zero is a way to read the clock from the reply; the event times below are
  // measured from it.
  const double t0 = must("advance 0")["time"].get<double>();
  EXPECT_EQ(value("Item.i"), 0);
  EXPECT_FALSE(shownSelf("InterstiAd"));
  for (const char* gone : {"DenI", "DenS", "DenDis"})
    EXPECT_FALSE(shownSelf(gone)) << gone;
  EXPECT_TRUE(value("Item.doesHaveDenOn").get<bool>());
  EXPECT_TRUE(shownSelf("DenOn"));
  EXPECT_TRUE(shownSelf("White"));

  struct Step {
    double at;
    const char* object;
    bool shown;
  };
  // Rows must stay sorted by time, with equal times next to each other, because the loop groups
  // neighbours and moves forward by differences. Distinct times need at least 0.03 s between them,
  // or the advance would be negative.
  const Step steps[] = {{2, "EndG", true},      {7, "White", false},    {7, "EOne", true},
                        {11, "OpBGM", false},   {11, "EndBGM", true},   {11, "ETwo", true},
                        {14, "EThree", true},   {16, "EFour", true},    {18, "EFive", true},
                        {20, "ESix", true},     {22, "ESeven", true},   {24, "WhiteOp", true},
                        {25.4, "EEight", true}, {28, "WhiteOp", false}, {31, "Succe", true},
                        {34, "Congra", true},   {38, "ReviewG", true},  {40, "BackG", true}};
  // Steps at one time are checked together: all as before just ahead of it, all changed at it.
  double elapsed = 0;
  for (std::size_t first = 0; first < std::size(steps);) {
    std::size_t end = first;
    while (end < std::size(steps) && steps[end].at == steps[first].at)
      ++end;
    // For the group at 2 s this advances 1.98, and the 0.03 below lands on 2.01. The group at 7 s
    // then advances 7 - 0.02 - 2.01 = 4.97, to 6.98.
    must("advance " + std::to_string(steps[first].at - 0.02 - elapsed));
    for (std::size_t k = first; k < end; ++k)
      EXPECT_EQ(shownSelf(steps[k].object), !steps[k].shown) << steps[k].object << " before";
    must("advance 0.03");
    elapsed = steps[first].at + 0.01;
    for (std::size_t k = first; k < end; ++k)
      EXPECT_EQ(shownSelf(steps[k].object), steps[k].shown) << steps[k].object << " at";
    first = end;
  }
  EXPECT_TRUE(shownSelf("EndG"));
  EXPECT_TRUE(shownSelf("EOne"));

  std::vector<std::pair<std::string, double>> heard;
  for (const auto& e : events()) {
    // Rounding to hundredths absorbs the small errors of summed frame times, so the exact
    // comparisons with whole seconds hold.
    const double t = std::round((e["time"].get<double>() - t0) * 100) / 100;
    const std::string type = e["type"];
    // The ending keeps the saved game as it is; it only marks the game cleared, at its end.
    if (type == "save") {
      EXPECT_EQ(e["key"], "clearedTheGame");
      EXPECT_EQ(t, 40);
    }
    EXPECT_NE(type, "delete");
    if (type == "sound") heard.emplace_back(e["slot"].get<std::string>(), t);
    if (type == "music") heard.emplace_back("music " + e["playing"].dump(), t);
  }
  // The whole list is compared, so order counts within one time, se22 before the music at 11 s,
  // and any sound after 22 s fails.
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, double>>{{"se37", 0},
                                                                {"se38", 2},
                                                                {"se22", 11},
                                                                {"music [\"ending\"]", 11},
                                                                {"se39", 14},
                                                                {"se9", 16},
                                                                {"se9", 18},
                                                                {"se9", 20},
                                                                {"se9", 22}}));
}

TEST_F(Ending, TheWayBackReturnsToTheTitle) {
  must("call Item.PushButtonDenS");
  must("call Item.PushButtonDenOn");
  must("advance 40.1");
  events();
  must("press BackG");
  EXPECT_TRUE(visible("Item.White"));
  must("advance 1.6");
  bool loaded = false;
  for (const auto& e : events())
    loaded = loaded || (e["type"] == "load" && e["scene"] == "Sea");
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(visible("Item.EndG"));
  EXPECT_TRUE(visible("Item.Title"));
}

// The title shows that the game has been played to its end, from the way back on, in every
// later start of the app, and after the saved game is erased.
TEST_F(Ending, TheTitleMarksTheGameClearedForGood) {
  must("advance 1.1");
  EXPECT_FALSE(visible("Item.ClearMark")) << "before the ending";
  must("call Item.PushButtonDenS");
  must("call Item.PushButtonDenOn");
  must("advance 40.1");
  must("press BackG");
  // Covers the 1.6 s allowed for the way back plus the 1.1 s allowed for the title.
  must("advance 2.7");
  EXPECT_TRUE(visible("Item.ClearMark"));
  // The mark's key, clearedTheGame, is not among the keys the reset deletes, while doesHaveDen is;
  // its absence below shows that the erase took place.
  must("call Item.PushButtonSaku");
  must("restart");
  must("advance 1.1");
  EXPECT_TRUE(visible("Item.ClearMark"));
  EXPECT_FALSE(store.values.count("doesHaveDen"));
}

}  // namespace
}  // namespace sea::test
