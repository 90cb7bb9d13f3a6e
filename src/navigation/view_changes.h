#pragma once

#include <string_view>
#include <vector>

#include "navigation/move.h"

namespace sea {

using NavigationButton = SceneObject* move::*;

struct NamedButton {
  std::string_view name;
  NavigationButton field;
};

// The 42 navigation buttons, in the order the controller declares them.
const std::vector<NamedButton>& navigationButtons();

// A plain handler: move the panel to the wall, show and hide buttons, play the sound.
struct ViewChange {
  std::string_view handler;
  int wall;
  std::vector<NavigationButton> shows;
  std::vector<NavigationButton> hides;
  SoundSlot move::*sound;
};

// The 75 plain handlers, bound to the scene's buttons by name.
const std::vector<ViewChange>& viewChanges();

// A change through the black overlay: at the press the overlay is shown; half a second later
// the panel moves and the buttons switch; a second after that the overlay goes.
struct BlackTransition {
  int wall;
  NavigationButton hides;
  NavigationButton shows;
};

inline constexpr double kBlackArrivalDelay = 0.5;
inline constexpr double kBlackClearDelay = 1.0;

const BlackTransition& upTransition();
const BlackTransition& clockTransition();

}  // namespace sea
