/*
 * Works out a press puzzle's progress from what the caller holds: stateOf reads its counters as a
 * state, next applies a press, and counts turns the result back into counters.
 */
#include "puzzles/button_sequence.h"

namespace sea {

ButtonSequence::ButtonSequence(std::vector<std::size_t> order, std::size_t buttons,
                               bool staysAtLastStep)
    : order_(std::move(order)), buttons_(buttons), staysAtLastStep_(staysAtLastStep) {}

std::size_t ButtonSequence::next(std::size_t state, std::size_t button) const {
  if (state < order_.size() && order_[state] == button) return state + 1;
  // In an order that begins Green, Blue, a second Green at state 1 keeps state 1 and does not drop
  // to 0.
  return !order_.empty() && button == order_.front() ? 1 : 0;
}

std::size_t ButtonSequence::kept(std::size_t state) const {
  return staysAtLastStep_ && state > 0 && state == order_.size() ? state - 1 : state;
}

std::vector<std::int32_t> ButtonSequence::counts(std::size_t state) const {
  std::vector<std::int32_t> out(buttons_, 0);
  // Button numbers in the order must be below buttons_, since they index this vector unchecked.
  for (std::size_t k = 0; k < state && k < order_.size(); ++k)
    ++out[order_[k]];
  return out;
}

std::size_t ButtonSequence::stateOf(const std::vector<std::int32_t>& counts) const {
  // Each state has one press more than the last, so at most one matches; the bound includes the
  // solved state.
  for (std::size_t state = 0; state <= order_.size(); ++state) {
    if (this->counts(state) == counts) return state;
  }
  return 0;
}

}  // namespace sea
