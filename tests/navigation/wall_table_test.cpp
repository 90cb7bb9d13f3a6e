/*
 * Checks the table that maps wall numbers to panel positions and back. The walls lie on four rows,
 * told apart by y, in columns 1500 apart in x and with z at 0. Wall 54 stands on the same spot as
 * wall 59, so the tests treat it apart and expect the reverse lookup to give 59.
 */
#include "navigation/wall_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace sea::test {
namespace {

// The count follows from the two ends: for the first row, (4500 + 19500) / 1500 + 1 = 17.
struct Row {
  float y;
  int mainView;
  float firstColumn, lastColumn;
  std::size_t walls;
};

// One row of the panel per side of the world; its main view stands in column 0.
const Row kRows[] = {
    {-2500, 0, -19500, 4500, 17},
    {0, 1, -12000, 30000, 29},
    {2500, 23, -13500, 6000, 14},
    {5000, 34, -12000, 7500, 14},
};

constexpr int kSharedWithTheWell = 54;
constexpr int kWell = 59;

TEST(WallTable, EachRowFillsItsColumnsWithoutGapsOneWallPerColumn) {
  std::map<float, std::set<float>> columnsByRow;
  for (int wall = 0; wall < kWallCount; ++wall) {
    // Its column is already counted for wall 59, so inserting it would fail the uniqueness check.
    if (wall == kSharedWithTheWell) continue;
    Vec3 p = wallPosition(wall);
    EXPECT_EQ(p.z, 0) << wall;
    EXPECT_EQ(static_cast<int>(p.x) % 1500, 0) << wall;
    EXPECT_TRUE(columnsByRow[p.y].insert(p.x).second) << "wall " << wall << " shares a column";
  }
  ASSERT_EQ(columnsByRow.size(), std::size(kRows));
  for (const Row& row : kRows) {
    const std::set<float>& columns = columnsByRow[row.y];
    EXPECT_EQ(columns.size(), row.walls) << "row " << row.y;
    EXPECT_EQ(*columns.begin(), row.firstColumn) << "row " << row.y;
    EXPECT_EQ(*columns.rbegin(), row.lastColumn) << "row " << row.y;
    // The columns are distinct multiples of 1500, so their number equals the span only when none
    // is missing.
    EXPECT_EQ(columns.size(),
              static_cast<std::size_t>((row.lastColumn - row.firstColumn) / 1500 + 1))
        << "row " << row.y << " has a gap";
    EXPECT_EQ(wallPosition(row.mainView), (Vec3{0, row.y, 0}));
  }
}

TEST(WallTable, PositionsThatOtherPartsOfTheGameRelyOn) {
  const std::pair<int, Vec3> known[] = {
      {3, {3000, -2500, 0}},   {4, {-1500, -2500, 0}},  {13, {-19500, -2500, 0}},
      {61, {16500, 0, 0}},     {62, {19500, 0, 0}},     {64, {18000, 0, 0}},
      {66, {24000, 0, 0}},     {68, {27000, 0, 0}},     {71, {-7500, 5000, 0}},
      {73, {-10500, 5000, 0}}, {74, {-12000, 5000, 0}}, {kWell, {13500, 0, 0}},
  };
  for (const auto& [wall, position] : known)
    EXPECT_EQ(wallPosition(wall), position) << wall;
}

TEST(WallTable, EveryPositionNamesItsWallAndTheSharedOneNamesTheWell) {
  for (int wall = 0; wall < kWallCount; ++wall) {
    EXPECT_EQ(wallAtPosition(wallPosition(wall)), wall == kSharedWithTheWell ? kWell : wall)
        << wall;
  }
  EXPECT_EQ(wallPosition(kSharedWithTheWell), wallPosition(kWell));
}

TEST(WallTable, PositionsOffTheTableNameNoWall) {
  // In order: between two columns, z off by one, below the lowest row, one column past the right
  // end, one before the left end, and between two rows.
  const Vec3 off[] = {{750, 0, 0},   {1500, 0, 1},       {0, -5000, 0},
                      {31500, 0, 0}, {-21000, -2500, 0}, {0, 1250, 0}};
  for (Vec3 p : off)
    EXPECT_EQ(wallAtPosition(p), std::nullopt) << p.x << "," << p.y << "," << p.z;
}

}  // namespace
}  // namespace sea::test
