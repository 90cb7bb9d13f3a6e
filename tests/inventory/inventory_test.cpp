/*
 * Checks how items behave in the bar when they are picked up, selected and inspected. Two tests
 * walk every row of a JSON table: they force all items into the selected and open state, press one
 * button and compare what was cleared or closed with the row. The others start from the buttons
 * themselves and check guards, saved keys and lasting effects. Reading events or sounds also
 * consumes them, so each test drains the queue before the press it wants to judge.
 */
#include <fstream>
#include <set>

#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "support/item_fixture.h"

namespace sea::test {
namespace {

// The inventory's rules as the game's design states them, kept apart from the code's tables.
nlohmann::json deselectionTable() {
  // The path is fixed to the source tree, so the working directory does not matter. A file that
  // cannot be read makes parse throw, which fails the test instead of leaving it with no rows.
  std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/inventory/deselection.json");
  return nlohmann::json::parse(in);
}

// The table's rows decide both which items are pressed and which are checked, so an item without a
// row is not covered by the two table tests.
std::vector<std::string> allStems() {
  std::vector<std::string> stems;
  for (const auto& row : deselectionTable())
    stems.push_back(row["item"]);
  return stems;
}

bool contains(const nlohmann::json& list, const std::string& stem) {
  return std::find(list.begin(), list.end(), stem) != list.end();
}

class Inventory : public ItemFixture {
 protected:
  // Sets any bool field of Item through its binding, private selection flags included.
  void setFlag(const std::string& name, bool on) {
    // ASSERT_TRUE returns from this helper only. The calling test goes on after an unknown field
    // name, but is already marked as failed.
    auto* slot = runtime().controller("Item");
    ASSERT_TRUE(slot->type->field(name)) << name;
    slot->type->field(name)->assign(*slot->controller, on);
  }
  void show(const std::string& object) { runtime().scene().find(object)->show(); }

  // Every item in the bar, selected and highlighted, its close-up open, both notices up.
  void everythingSelectedAndOpen() {
    // State is set directly because the select and inspect buttons would apply the very rules
    // under test and clear or close other items on the way.
    for (const std::string& s : allStems()) {
      setFlag("doesHave" + s, true);
      setFlag("doesHave" + s + "S", true);
      show(s + "S");
      show(s + "Dis");
    }
    show("KuziKaku");
    show("KuziGKaku");
    // Drops whatever the setup queued, so that the next sounds() holds the press alone.
    events();
  }
};

TEST_F(Inventory, SelectingAnItemClearsExactlyItsRow) {
  for (const auto& row : deselectionTable()) {
    const std::string stem = row["item"];
    everythingSelectedAndOpen();
    // The pressed item must start unselected, because selecting an already selected item does
    // nothing. Its flag being true afterwards therefore comes from the press.
    setFlag("doesHave" + stem + "S", false);
    must("call Item.PushButton" + stem + "S");
    EXPECT_EQ(sounds(), std::vector<std::string>{"se1"}) << stem;
    for (const std::string& other : allStems()) {
      bool cleared = contains(row["deselects"], other);
      EXPECT_EQ(flag("doesHave" + other + "S"), !cleared) << stem << " selects, " << other;
      EXPECT_EQ(shownSelf(other + "S"), !cleared) << stem << " selects, " << other;
      EXPECT_TRUE(shownSelf(other + "Dis")) << "selecting " << stem << " closed " << other;
    }
  }
}

TEST_F(Inventory, InspectingAnItemClosesExactlyItsRow) {
  for (const auto& row : deselectionTable()) {
    const std::string stem = row["item"];
    everythingSelectedAndOpen();
    // Hidden first so that finding it shown later proves the press opened it; the other close-ups
    // stay open to see which ones close.
    runtime().scene().find(stem + "Dis")->hide();
    must("call Item.PushButton" + stem + "Dis");
    EXPECT_EQ(sounds(), std::vector<std::string>{"se2"}) << stem;
    EXPECT_TRUE(shownSelf(stem + "Dis")) << stem;
    for (const std::string& other : allStems()) {
      if (other == stem) continue;
      EXPECT_EQ(shownSelf(other + "Dis"), !contains(row["closes"], other))
          << stem << " inspects, " << other;
      EXPECT_TRUE(flag("doesHave" + other + "S"))
          << "inspecting " << stem << " deselected " << other;
    }
    bool hides = row["hidesNotices"];
    EXPECT_EQ(shownSelf("KuziKaku"), !hides) << stem;
    EXPECT_EQ(shownSelf("KuziGKaku"), !hides) << stem;
    must("call Item.PushButton" + stem + "DisF");
    EXPECT_FALSE(shownSelf(stem + "Dis"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"se3"}) << stem;
  }
}

TEST_F(Inventory, GuardsOfPickUpAndSelect) {
  // Not obtained: select does nothing.
  must("call Item.PushButtonMakiS");
  EXPECT_FALSE(flag("doesHaveMakiS"));
  EXPECT_TRUE(sounds().empty());
  // Obtained: select works once; a second press changes nothing and plays nothing.
  must("call Item.PushButtonMakiGet");
  EXPECT_EQ(sounds(), std::vector<std::string>{"se"});
  must("call Item.PushButtonMakiS");
  must("call Item.PushButtonMakiS");
  EXPECT_TRUE(flag("doesHaveMakiS"));
  EXPECT_EQ(sounds(), std::vector<std::string>{"se1"});
  // A second pick-up does nothing, not even a sound.
  must("call Item.PushButtonMakiGet");
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(flag("doesHaveMakiS"));
  // Inspecting does not select, selecting does not open or close close-ups.
  must("call Item.PushButtonMakiDisF");
  // Match is now owned but unselected while Maki is selected, so the two flags below show that
  // neither a pick-up nor an inspection touches the selection.
  must("call Item.PushButtonMatchGet");
  must("call Item.PushButtonMakiDis");
  EXPECT_FALSE(flag("doesHaveMatchS"));
  EXPECT_TRUE(flag("doesHaveMakiS"));
}

TEST_F(Inventory, PickUpShowsItsObjectsLeavesOtherCloseUpsOpenAndSavesItsKeys) {
  // Picking up one of these six also saves doesHaveConSta, after the item's own key. Maki saves
  // doesHaveMaki and then doesHaveConSta; Hasi saves only doesHaveHasi.
  const std::set<std::string> first = {"Tape", "Maki", "Nipa", "Match", "Nabe", "Yakan"};
  const std::vector<std::string> found = {
      "Tape", "Maki", "Nipa",   "Match", "Nabe", "Yakan", "Hasi", "Penki", "Turi", "Kuzi",
      "Kuu",  "Datu", "Driver", "Ton",   "Ken",  "Kai",   "Den",  "Tai",   "Tako"};
  for (const std::string& s : found) {
    // Puts Item.i at 1 before each pick-up, so the 0 expected afterwards must come from the
    // pick-up. Tape is the one item that leaves it at 1.
    must("call Item.ShowRewardResult");
    ASSERT_EQ(value("Item.i"), 1);
    must("call Item.PushButton" + s + "Get");
    std::vector<std::string> saved;
    for (const auto& e : events()) {
      if (e["type"] == "save") saved.push_back(e["key"]);
    }
    std::vector<std::string> expected = {"doesHave" + s};
    if (first.count(s)) expected.push_back("doesHaveConSta");
    EXPECT_EQ(saved, expected) << s;
    EXPECT_EQ(value("Item.i"), s == "Tape" ? 1 : 0) << s;
    EXPECT_TRUE(shownSelf(s + "I")) << s;
    EXPECT_TRUE(shownSelf(s + "Dis")) << s;
    EXPECT_FALSE(flag("doesHave" + s + "S")) << s;
  }
  // Every close-up opened by a pick-up is still open.
  for (const std::string& s : found)
    EXPECT_TRUE(shownSelf(s + "Dis")) << s;
  EXPECT_TRUE(shownSelf("IdoKuuL"));
  EXPECT_TRUE(shownSelf("KenE"));
  EXPECT_TRUE(shownSelf("KenBackE"));
  EXPECT_TRUE(shownSelf("TKuraE"));
}

TEST_F(Inventory, SelectingTheBatteryShowsItsControlForGood) {
  must("call Item.PushButtonDenGet");
  must("call Item.PushButtonKaiGet");
  EXPECT_FALSE(shownSelf("DenIreB"));
  must("call Item.PushButtonDenS");
  EXPECT_TRUE(shownSelf("DenIreB"));
  // Selecting Kai takes the selection away from Den, yet the control that Den's selection brought
  // up has to stay.
  must("call Item.PushButtonKaiS");
  EXPECT_FALSE(flag("doesHaveDenS"));
  EXPECT_TRUE(shownSelf("DenIreB"));
}

}  // namespace
}  // namespace sea::test
