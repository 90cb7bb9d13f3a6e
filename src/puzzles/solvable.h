#pragma once

namespace sea {

// A puzzle that a continued game shows as the player left it once solved: its buttons at the
// solution and what the solving opened shown, without the opening's sequence or sound.
class Solvable {
 public:
  virtual void showSolved() = 0;

 protected:
  ~Solvable() = default;
};

}  // namespace sea
