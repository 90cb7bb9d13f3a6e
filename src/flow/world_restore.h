#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "host/class_builder.h"
#include "parts/progress.h"
#include "puzzles/solvable.h"

namespace sea {

class Item;

// An object of one part of Item, read through the part that owns it.
using PartObject = SceneObject* (*)(Item&);

// The puzzles a continued game may show solved, by their controllers' names.
enum class Puzzle : std::size_t {
#define SEA_SOLVABLE(name) name,
#include "flow/solved_puzzles.def"
};

inline constexpr std::size_t kSolvablePuzzles = 0
#define SEA_SOLVABLE(name) +1
#include "flow/solved_puzzles.def"
    ;

// The solvable puzzles of the scene, bound by name.
struct SolvedPuzzles {
  static void bind(PartBuilder<SolvedPuzzles> b);
  std::array<Solvable*, kSolvablePuzzles> puzzles{};
};

// What a continue brings back besides the restores' own objects: the world each saved key
// leaves, as far as the key implies it. The puzzles that must have been solved for the key to
// be saved show solved; the doors and boxes a use needs open show open; what a use leaves in
// the world shows again.
struct WorldRestoreRow {
  bool Progress::*test;
  std::vector<PartObject> shows;
  std::vector<PartObject> hides;
  std::vector<Puzzle> solved;
};

}  // namespace sea
