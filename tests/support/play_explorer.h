#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sea::test {

class GameSession;

// Walks the views of the game in the state at hand by pressing the navigation buttons on
// screen, learning the ways as it goes. A view is where the view panel stands together with
// the navigation buttons it offers, so two views that share a place stay apart.
class Explorer {
 public:
  explicit Explorer(GameSession& game) : game_(game) {}

  // The view on screen.
  std::string view();

  // Walks until `arrived` holds for the view on screen, calling `atNewView` at each view met
  // for the first time; false when every way has been tried without arriving.
  bool explore(const std::function<bool(const std::string& view)>& arrived,
               const std::function<void(const std::string& view)>& atNewView = {});

  // Walks the ways learned to a view; false when none leads there.
  bool walkTo(const std::string& target);

 private:
  using Step = std::pair<std::string, std::string>;  // a view and a button pressed there

  std::vector<std::string> navigationButtons();
  std::optional<std::vector<Step>> wayToAnUntriedButton(const std::string& from);
  void press(const std::string& button);

  GameSession& game_;
  std::map<std::string, std::vector<std::string>> buttons_;
  std::map<std::string, std::map<std::string, std::string>> ways_;
};

}  // namespace sea::test
