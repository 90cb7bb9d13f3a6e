#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/frame.h"

namespace sea {
class Runtime;
struct FieldBinding;
struct LoadedScene;
}  // namespace sea

namespace sea::test {

class MemoryStore;

// The saved progress keys a store holds.
using KeySet = std::set<std::string>;

// One app on a store in memory, in process and in virtual time: the hands of the completion
// search. It presses buttons by name through the real hit test, waits timed sequences out and
// reads what is saved and what the world looks like, without the driver's text protocol.
class SearchSession {
 public:
  explicit SearchSession(const LoadedScene& scene);
  ~SearchSession();
  SearchSession(const SearchSession&) = delete;
  SearchSession& operator=(const SearchSession&) = delete;

  Runtime& runtime();
  // The app closed and started again on a store holding exactly `keys`, on the title screen.
  void openOn(const KeySet& keys);
  // The title's new game, through the opening's conversation, to free play.
  void newGame();
  // The title's continue, waited out to free play.
  void continueGame();
  // The buttons a press reaches now.
  std::vector<Button> buttons();
  // Presses the reachable button of that name at its centre; false when none is reachable.
  bool press(const std::string& button);
  // Runs frames until no timed step and no tween is pending; `afterStep` runs after each frame
  // that ran a step.
  void waitOut(const std::function<void()>& afterStep = {});
  // The wall on screen, or -1 off the wall table.
  int wall();
  KeySet keys();
  // Whether the store holds exactly these keys.
  bool holds(const KeySet& keys) const;
  // Everything the world holds but the view on screen: which objects are shown (but the
  // buttons that only navigate, which follow the view) and every flag and counter of every
  // controller, but the objects and fields ("Item.i") left out.
  std::string world();
  void leaveOutOfWorld(const std::set<std::string>& objects, const std::set<std::string>& fields);
  // Which objects are shown now, in draw order.
  std::vector<bool> shownObjects();
  // The walls each object is drawn in, in draw order; none for what is not on the view panel.
  const std::vector<std::vector<int>>& wallsOfObjects();
  // Seconds of game time since the app was opened last.
  double time();

  // The whole of the world at rest (no timed step pending): every object's look and place,
  // every value field of every controller, and the store. Restoring one undoes what was done
  // since, far faster than playing the way there again. It does not reach what controllers
  // keep to themselves (the count of a lamp, which the search reads from what the lamp shows),
  // nor cross a load of the scene: the search plays the way again after a return to the title.
  struct Snapshot;
  std::shared_ptr<const Snapshot> snapshot();
  // False when the app was opened again since the snapshot; nothing is restored then. A load
  // of the scene while the app is open is the caller's to look out for.
  bool restore(const Snapshot& snapshot);

 private:
  void frame();
  std::set<std::string> objectsLeftOut_, fieldsLeftOut_;
  int opened_ = 0;
  std::vector<std::vector<int>> wallsOf_;
  std::map<std::pair<int, std::string>, std::pair<float, float>> centres_;
  std::vector<bool> kept_;
  std::vector<std::vector<const FieldBinding*>> keptFields_;
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Whether every call of a button moves the view and nothing else.
bool onlyNavigates(const std::vector<std::string>& calls);

}  // namespace sea::test
