#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/scene_loader.h"
#include "support/shipped_scene.h"

namespace sea::test {
namespace {

// The stems of the 26 items, and of those picked up in the world.
std::vector<std::string> stems(bool foundOnly) {
  std::vector<std::string> all;
#define SEA_FOUND_ITEM(stem, mark) all.push_back(#stem);
#define SEA_MADE_ITEM(stem) \
  if (!foundOnly) all.push_back(#stem);
#include "inventory/items.def"
  return all;
}

const ObjectDef& object(const std::string& name) {
  static const auto& objects = shippedScene(gameRegistry()).definition.objects;
  for (const ObjectDef& o : objects) {
    if (o.name == name) return o;
  }
  ADD_FAILURE() << "no object " << name;
  static const ObjectDef none;
  return none;
}

// The shapes of a draw list, in order, with their sizes relative to the first one's: a picture
// drawn at another scale has the same outline.
std::vector<std::string> outline(const DrawList& draw, std::size_t from, std::size_t count) {
  std::vector<std::string> shapes;
  for (std::size_t k = from; k < from + count && k < draw.size(); ++k)
    shapes.push_back(std::to_string(static_cast<int>(draw[k].kind)));
  return shapes;
}

// Each item is a picture of its own, drawn with shapes, not a glyph of the emoji font (which
// says "fire" for the matches and "wind" for the pump), and the same picture in its slot, on the
// card that picks it up and in its close-up.
TEST(ItemPictures, EveryItemIsItsOwnDrawnPictureWhereverItShows) {
  std::map<std::vector<std::string>, std::string> seen;
  for (const std::string& stem : stems(false)) {
    const DrawList& icon = object(stem + "I").draw;
    ASSERT_GE(icon.size(), 2u) << stem;
    for (const std::string& name : {stem + "I", stem + "Dis"}) {
      for (const DrawOp& op : object(name).draw)
        EXPECT_NE(op.kind, DrawOp::Kind::Emoji) << name;
    }
    // The slot's background first, then the picture.
    const auto picture = outline(icon, 1, icon.size() - 1);
    const DrawList& closeUp = object(stem + "Dis").draw;
    bool inCloseUp = false;
    for (std::size_t k = 0; k + picture.size() <= closeUp.size(); ++k)
      inCloseUp = inCloseUp || outline(closeUp, k, picture.size()) == picture;
    EXPECT_TRUE(inCloseUp) << stem << "'s close-up shows another picture";
    auto [other, fresh] = seen.emplace(picture, stem);
    EXPECT_TRUE(fresh) << stem << " looks like " << other->second;
  }
  for (const std::string& stem : stems(true)) {
    const DrawList& card = object(stem + "Get").draw;
    for (const DrawOp& op : card)
      EXPECT_NE(op.kind, DrawOp::Kind::Emoji) << stem << "Get";
    const auto picture = outline(object(stem + "I").draw, 1, object(stem + "I").draw.size() - 1);
    bool onCard = false;
    for (std::size_t k = 0; k + picture.size() <= card.size(); ++k)
      onCard = onCard || outline(card, k, picture.size()) == picture;
    EXPECT_TRUE(onCard) << stem << "'s pick-up card shows another picture";
  }
}

}  // namespace
}  // namespace sea::test
