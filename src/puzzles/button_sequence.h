#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sea {

// A puzzle solved by pressing its buttons in one fixed order. State k means that the first k
// presses of the order are done; a puzzle keeps, per button, how often that button occurs among
// them. A press that continues the order moves on; a press of the button that begins the order
// starts a new attempt at state 1; any other press goes back to state 0.
class ButtonSequence {
 public:
  // `order` holds button numbers (0-based); `staysAtLastStep`: solving leaves the puzzle one
  // press before the end, so that pressing the last button again solves again.
  ButtonSequence(std::vector<std::size_t> order, std::size_t buttons, bool staysAtLastStep = false);

  // The number of presses that solve.
  std::size_t length() const { return order_.size(); }
  // The state a press of `button` reaches from `state`; length() when it solves.
  std::size_t next(std::size_t state, std::size_t button) const;
  // The state the puzzle keeps after reaching `state`.
  std::size_t kept(std::size_t state) const;
  // How often each button occurs among the first `state` presses.
  std::vector<std::int32_t> counts(std::size_t state) const;
  // The state whose counts these are; 0 when none has them.
  std::size_t stateOf(const std::vector<std::int32_t>& counts) const;

 private:
  std::vector<std::size_t> order_;
  std::size_t buttons_;
  bool staysAtLastStep_;
};

}  // namespace sea
