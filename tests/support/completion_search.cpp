#include "support/completion_search.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "host/picture.h"
#include "puzzles/lamp_panel.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/puzzle_answers.h"
#include "support/set_flag.h"

namespace sea::test {

namespace {

constexpr std::string_view kSolve = "solve ";
constexpr const char* kEndingCall = "Item.PushButtonDenOn";
constexpr const char* kToTitleCall = "Item.PushButtonSBack";
constexpr const char* kKeyPrefix = "doesHave";
// The search runs on up to this many threads, one game each.
constexpr unsigned kMostWorkers = 4;

// The views of one world and what can be done in each: the buttons that do something other
// than navigate, the puzzles that can be solved there, and the navigation between them.
struct Tour {
  std::map<int, std::vector<std::string>> actions;
  std::map<int, std::vector<std::pair<std::string, int>>> ways;
};

// The buttons of the scene by name, with their calls.
using CallsByButton = std::map<std::string, std::vector<std::string>, std::less<>>;

CallsByButton callsByButton(const LoadedScene& scene) {
  CallsByButton calls;
  for (const ObjectDef& object : scene.definition.objects)
    calls[object.name] = object.calls;
  return calls;
}

// A slot icon of the bar, which selects its item.
bool selectsItem(const CallsByButton& buttons, const std::string& button) {
  auto it = buttons.find(button);
  return button.size() > 1 && button.back() == 'I' && it != buttons.end() &&
         it->second == std::vector<std::string>{"Item.PushButton" +
                                                button.substr(0, button.size() - 1) + "S"};
}

// What the worlds of the search leave out: which items are selected, which the player can
// change at any time, and the hint lock, which only decides whether the hint needs a video.
void leaveOutSelections(SearchSession& session, const CallsByButton& buttons) {
  std::set<std::string> objects, fields{"Item.i"};
  for (const auto& [name, list] : buttons) {
    if (!selectsItem(buttons, name)) continue;
    const std::string stem = name.substr(0, name.size() - 1);
    objects.insert(stem + "S");
    fields.insert("Item.doesHave" + stem + "S");
  }
  session.leaveOutOfWorld(objects, fields);
}

bool calls(const std::vector<std::string>& list, std::string_view call) {
  return std::find(list.begin(), list.end(), call) != list.end();
}

// Explores one save state from its continue: the worlds a player can make without saving,
// breadth first, and in each of them every action in every view reachable there. Every key set
// a save makes, at the end of an action or inside its timed sequence, is a transition.
}  // namespace

namespace detail {

class StateExplorer {
 public:
  StateExplorer(SearchSession& session, const CallsByButton& buttons, const KeySet& keys)
      : s_(session), buttons_(buttons), keys_(keys) {}

  struct Found {
    KeySet keys;
    std::vector<PlayerAction> actions;
    std::optional<double> cutAt;
  };
  std::vector<Found> transitions;
  std::optional<std::vector<PlayerAction>> ending;
  std::size_t actionsTried = 0;
  // The walls the continue reaches by navigation.
  std::vector<int> walls;

  // Walks to the action's wall, does it and waits its sequence out.
  void play(const PlayerAction& action) {
    walkTo(action.wall);
    perform(action);
    s_.waitOut();
  }

  // The root world's actions are tried with no item selected and with each item of the bar
  // selected. A change that saves nothing (a door opened, a puzzle solved, a close-up shown)
  // makes a world of its own, where only what the root world did not offer is tried: two such
  // changes are combined only when one makes the other's button pressable.
  void run() {
    start();
    std::set<std::string> worlds{s_.world()};
    std::deque<Change> queue{{}};
    std::set<std::pair<int, std::string>> offeredAtRoot;
    Tour rootTour;
    std::vector<std::string> items;
    for (const Button& b : s_.buttons()) {
      if (selectsItem(b.node->name())) items.push_back(b.node->name());
    }
    bool root = true;
    while (!queue.empty()) {
      const Change change = queue.front();
      queue.pop_front();
      const std::vector<PlayerAction>& path = change.path;
      if (!root && !(change.found && s_.restore(*change.found))) replay(path);
      tour_ = root ? walkAround(path) : visitChanged(path, change.walls, rootTour);
      if (root) {
        rootTour = tour_;
        for (const auto& [wall, offers] : tour_.actions)
          walls.push_back(wall);
      }
      std::vector<PlayerAction> actions;
      for (const auto& [wall, buttons] : tour_.actions) {
        for (const std::string& button : buttons) {
          if (selectsItem(button)) continue;
          if (root) {
            offeredAtRoot.insert({wall, button});
          } else if (offeredAtRoot.count({wall, button})) {
            continue;
          }
          actions.push_back({wall, button});
        }
      }
      root = false;
      const auto atNode = s_.snapshot();
      const std::vector<bool> shownAtNode = s_.shownObjects();
      // With no item selected every action is tried, and what each leaves is kept. A probe with
      // every item of the bar selected at once then finds the actions a selection changes; only
      // those are tried with each item selected, as the player selects it.
      std::vector<std::string> plain(actions.size());
      tryActions(path, std::nullopt, actions, atNode, shownAtNode, worlds, queue, &plain);
      std::vector<PlayerAction> reacting;
      for (std::size_t k : selectionChanges(path, items, actions, plain, atNode))
        reacting.push_back(actions[k]);
      if (reacting.empty()) continue;
      for (const std::string& item : items)
        tryActions(path, item, reacting, atNode, shownAtNode, worlds, queue, nullptr);
    }
  }

 private:
  enum class Outcome { Nothing, World, Saved };

  bool selectsItem(const std::string& button) const {
    return sea::test::selectsItem(buttons_, button);
  }

  // A world to explore: the way there from the continue, and the walls where it differs from
  // the world of the continue (none for that world itself).
  struct Change {
    std::vector<PlayerAction> path;
    std::set<int> walls;
    // The world as it was found, to start from without playing the way again.
    std::shared_ptr<const SearchSession::Snapshot> found;
  };

  // What an action left: the keys saved and the world.
  std::string left() {
    std::string text;
    for (const std::string& key : s_.keys())
      text += key + ' ';
    return text + '|' + s_.world();
  }

  // Tries each action from the world at `path`, with `item` selected first if given; each new
  // world it makes is queued. `left` receives what each action left.
  void tryActions(const std::vector<PlayerAction>& path, const std::optional<std::string>& item,
                  const std::vector<PlayerAction>& actions,
                  const std::shared_ptr<const SearchSession::Snapshot>& atNode,
                  const std::vector<bool>& shownAtNode, std::set<std::string>& worlds,
                  std::deque<Change>& queue, std::vector<std::string>* leftBy) {
    std::vector<PlayerAction> prefix = path;
    if (item && !s_.restore(*atNode)) replay(path);
    if (item) {
      prefix.push_back({s_.wall(), *item});
      s_.press(*item);
      s_.waitOut();
      // A selection that shows something (the battery's place in the clock) makes a world
      // of its own, where what it shows is offered.
      if (worlds.insert(s_.world()).second)
        queue.push_back({prefix, changedWalls(shownAtNode), s_.snapshot()});
    }
    auto atPrefix = s_.snapshot();
    const std::vector<bool> shownAtPrefix = s_.shownObjects();
    const std::string worldAtPrefix = s_.world();
    bool spoiled = false;
    for (std::size_t k = 0; k < actions.size(); ++k) {
      const PlayerAction& action = actions[k];
      if (spoiled && !s_.restore(*atPrefix)) {
        replay(prefix);
        atPrefix = s_.snapshot();
      }
      spoiled = false;
      spoiled = true;
      // A way may be closed from where the last action left the game: from the start again.
      if (!walkTo(action.wall, tour_)) {
        if (!s_.restore(*atPrefix)) {
          replay(prefix);
          atPrefix = s_.snapshot();
        }
        if (!walkTo(action.wall, tour_)) continue;
      }
      std::vector<PlayerAction> reached = prefix;
      reached.push_back(action);
      const Outcome outcome = attempt(action, reached, worldAtPrefix);
      if (leftBy) (*leftBy)[k] = left();
      // Nor does it cross a load of the scene: after a return to the title, the way is played
      // again.
      const bool reloads = reloadsScene(action);
      if (outcome == Outcome::World && worlds.insert(s_.world()).second && !ending_) {
        queue.push_back({reached, changedWalls(shownAtPrefix), reloads ? nullptr : s_.snapshot()});
      }
      ending_ = false;
      spoiled = outcome != Outcome::Nothing;
      if (reloads) {
        replay(prefix);
        atPrefix = s_.snapshot();
        spoiled = false;
      }
    }
  }

  bool reloadsScene(const PlayerAction& action) const {
    return startsEnding(action) || calls(buttonCalls(action), kToTitleCall);
  }

  // The actions (by index) that leave something else with every item of the bar selected than
  // with none: the probe sets the selections directly and records nothing it finds.
  std::vector<std::size_t> selectionChanges(const std::vector<PlayerAction>& path,
                                            const std::vector<std::string>& items,
                                            const std::vector<PlayerAction>& actions,
                                            const std::vector<std::string>& plain,
                                            std::shared_ptr<const SearchSession::Snapshot> atNode) {
    std::vector<std::size_t> changed;
    if (items.empty()) return changed;
    auto selectAll = [&] {
      for (const std::string& item : items)
        setFlag(s_.runtime(), "Item.doesHave" + item.substr(0, item.size() - 1) + "S", true);
    };
    bool spoiled = true;
    for (std::size_t k = 0; k < actions.size(); ++k) {
      const PlayerAction& action = actions[k];
      if (!usesItem(action)) continue;
      if (spoiled) {
        if (!s_.restore(*atNode)) {
          replay(path);
          atNode = s_.snapshot();
        }
        selectAll();
      }
      spoiled = true;
      if (!walkTo(action.wall, tour_)) {
        if (!s_.restore(*atNode)) {
          replay(path);
          atNode = s_.snapshot();
        }
        selectAll();
        if (!walkTo(action.wall, tour_)) continue;
      }
      ++actionsTried;
      perform(action);
      s_.waitOut();
      const std::string leftNow = left();
      spoiled = leftNow != plain[k] || reloadsScene(action);
      if (leftNow != plain[k]) changed.push_back(k);
      if (reloadsScene(action)) {
        replay(path);
        atNode = s_.snapshot();
      }
    }
    return changed;
  }

  void start() {
    s_.openOn(keys_);
    s_.continueGame();
  }

  void replay(const std::vector<PlayerAction>& path) {
    start();
    for (const PlayerAction& action : path) {
      walkTo(action.wall);
      perform(action);
      s_.waitOut();
    }
  }

  // Does one action and waits its sequence out, noting every key set saved on the way.
  // `before` is the world the action starts from, with the state's keys saved.
  Outcome attempt(const PlayerAction& action, const std::vector<PlayerAction>& reached,
                  const std::string& before) {
    ++actionsTried;
    const double pressedAt = s_.time();
    std::vector<std::pair<KeySet, double>> cuts;
    perform(action);
    auto note = [&] {
      if (s_.holds(cuts.empty() ? keys_ : cuts.back().first)) return;
      KeySet now = s_.keys();
      if (now != keys_) cuts.push_back({now, s_.time() - pressedAt});
    };
    note();
    s_.waitOut(note);
    if (!s_.holds(keys_)) {
      const KeySet after = s_.keys();
      for (const auto& [keys, at] : cuts) {
        if (keys != after) transitions.push_back({keys, reached, at});
      }
      transitions.push_back({after, reached, std::nullopt});
      return Outcome::Saved;
    }
    for (const auto& [keys, at] : cuts)
      transitions.push_back({keys, reached, at});
    if (s_.world() == before) return Outcome::Nothing;
    if (startsEnding(action)) tryEnding(reached);
    return Outcome::World;
  }

  const std::vector<std::string>& buttonCalls(const PlayerAction& action) const {
    static const std::vector<std::string> none;
    auto it = buttons_.find(action.button);
    return it == buttons_.end() ? none : it->second;
  }
  bool startsEnding(const PlayerAction& action) const {
    return calls(buttonCalls(action), kEndingCall);
  }
  bool usesItem(const PlayerAction& action) const {
    const std::vector<std::string>& list = buttonCalls(action);
    return std::any_of(list.begin(), list.end(),
                       [](const std::string& call) { return call.rfind("Item.", 0) == 0; });
  }

  // After the ending's sequence: its way back to the title, which must show the title.
  void tryEnding(const std::vector<PlayerAction>& reached) {
    ending_ = true;
    for (const Button& b : s_.buttons()) {
      if (!calls(buttons_.at(b.node->name()), kToTitleCall)) continue;
      PlayerAction back{s_.wall(), b.node->name()};
      perform(back);
      s_.waitOut();
      for (const Button& title : s_.buttons()) {
        if (title.node->name() != "ConIma") continue;
        ending = reached;
        ending->push_back(back);
      }
      return;
    }
  }

  void perform(const PlayerAction& action) {
    if (action.button.rfind(kSolve, 0) != 0) {
      s_.press(action.button);
      return;
    }
    const std::string controller = action.button.substr(kSolve.size());
    for (const LampPanelRow& row : lampPanelRows()) {
      if (row.name == controller) return solveLamps(row);
    }
    for (const PuzzleAnswer& answer : puzzleAnswers()) {
      if (answer.controller != controller) continue;
      for (const std::string& call : answer.presses) {
        pressCalling(call);
        s_.waitOut();
      }
    }
  }

  // Steps each lamp of a panel until it shows its solution's picture, as a player looking at
  // the lamps does: the lamp's value is what it shows, wherever it was left. One press first
  // brings a panel's count to what the lamp shows after a snapshot was restored.
  void solveLamps(const LampPanelRow& row) {
    ControllerSlot* slot = s_.runtime().controller(row.name);
    if (!slot) return;
    auto read = [&](const char* field) {
      return slot->type->field(field)->read(*slot->controller);
    };
    const auto lamps = std::get<std::vector<SceneObject*>>(read("buttonLamp"));
    const auto pictures = std::get<std::vector<const Picture*>>(read("buttonPicture"));
    for (std::size_t lamp = 0; lamp < row.lamps(); ++lamp) {
      const std::string call = row.name + ".PushButtonLamp" + std::to_string(lamp + 1);
      const Picture* target = pictures[static_cast<std::size_t>(row.solution[lamp])];
      pressCalling(call);
      for (std::int32_t n = 1; n < row.values && lamps[lamp]->picture() != target; ++n)
        pressCalling(call);
    }
    s_.waitOut();
  }

  void pressCalling(const std::string& call) {
    for (const Button& b : s_.buttons()) {
      if (!calls(buttons_.at(b.node->name()), call)) continue;
      s_.press(b.node->name());
      return;
    }
  }

  // The walls whose objects were shown or hidden since, and the wall on screen.
  std::set<int> changedWalls(const std::vector<bool>& shownBefore) {
    std::set<int> walls{s_.wall()};
    const std::vector<bool> shown = s_.shownObjects();
    const std::vector<std::vector<int>>& wallsOf = s_.wallsOfObjects();
    for (std::size_t k = 0; k < shown.size() && k < shownBefore.size(); ++k) {
      if (shown[k] != shownBefore[k]) walls.insert(wallsOf[k].begin(), wallsOf[k].end());
    }
    return walls;
  }

  // What a changed world offers at the walls where it changed, walking by the ways of the
  // continue's world; the whole tour where a way of its own appears.
  Tour visitChanged(const std::vector<PlayerAction>& path, const std::set<int>& walls,
                    const Tour& rootTour) {
    Tour tour;
    tour.ways = rootTour.ways;
    for (int wall : walls) {
      if (!walkTo(wall, rootTour)) return walkAround(path);
      std::set<std::string> known;
      for (const auto& [way, to] : rootTour.ways.count(wall)
                                       ? rootTour.ways.at(wall)
                                       : decltype(rootTour.ways)::mapped_type{})
        known.insert(way);
      std::vector<std::string>& actions = tour.actions[wall];
      for (const std::string& offer : offersHere()) {
        if (offer.front() == '>') {
          if (!known.count(offer.substr(1))) return walkAround(path);
        } else {
          actions.push_back(offer);
        }
      }
    }
    return tour;
  }

  // What the view on screen offers: each action, and each way marked by a leading '>'. The
  // menu's return to the title is left out: it saves nothing, and from the title a continue
  // gives this state back and a new game erases the save for the new game's state, both
  // states the search knows (the ending's way back is pressed by the ending's own check).
  std::vector<std::string> offersHere() {
    std::vector<std::string> offers;
    const std::vector<Button> here = s_.buttons();
    for (const Button& b : here) {
      const std::vector<std::string>& c = buttons_.at(b.node->name());
      if (onlyNavigates(c)) {
        offers.push_back(">" + b.node->name());
      } else if (!pressesPuzzle(c) && !calls(c, kToTitleCall)) {
        offers.push_back(b.node->name());
      }
    }
    for (const PuzzleAnswer& answer : puzzleAnswers()) {
      for (const Button& b : here) {
        if (!calls(buttons_.at(b.node->name()), answer.presses.front())) continue;
        offers.push_back(std::string(kSolve) + answer.controller);
        break;
      }
    }
    return offers;
  }

  // Every view reachable by navigation from where the game is, with what can be done there.
  Tour walkAround(const std::vector<PlayerAction>& path) {
    Tour tour;
    std::map<int, std::vector<std::string>> routeFromStart;
    const int startWall = s_.wall();
    routeFromStart[startWall] = {};
    std::function<void(int)> visit = [&](int wall) {
      std::vector<std::string>& actions = tour.actions[wall];
      std::vector<std::string> ways;
      for (const std::string& offer : offersHere()) {
        if (offer.front() == '>') {
          ways.push_back(offer.substr(1));
        } else {
          actions.push_back(offer);
        }
      }
      for (const std::string& way : ways) {
        if (s_.wall() != wall && !walkTo(wall, tour)) {
          replay(path);
          walkRoute(routeFromStart[wall]);
        }
        s_.press(way);
        s_.waitOut();
        const int to = s_.wall();
        tour.ways[wall].push_back({way, to});
        if (tour.actions.count(to)) continue;
        routeFromStart[to] = routeFromStart[wall];
        routeFromStart[to].push_back(way);
        visit(to);
      }
    };
    visit(startWall);
    return tour;
  }

  void walkRoute(const std::vector<std::string>& route) {
    for (const std::string& way : route) {
      s_.press(way);
      s_.waitOut();
    }
  }

  // Walks to a wall by the ways of a tour, shortest first.
  bool walkTo(int target, const Tour& tour) {
    const int from = s_.wall();
    if (from == target) return true;
    std::map<int, std::pair<int, std::string>> cameFrom{{from, {from, ""}}};
    std::deque<int> queue{from};
    while (!queue.empty() && !cameFrom.count(target)) {
      const int at = queue.front();
      queue.pop_front();
      auto it = tour.ways.find(at);
      if (it == tour.ways.end()) continue;
      for (const auto& [way, to] : it->second) {
        if (cameFrom.count(to)) continue;
        cameFrom[to] = {at, way};
        queue.push_back(to);
      }
    }
    if (!cameFrom.count(target)) return false;
    std::vector<std::string> route;
    for (int at = target; at != from; at = cameFrom[at].first)
      route.insert(route.begin(), cameFrom[at].second);
    walkRoute(route);
    return s_.wall() == target;
  }

  // Walks to a wall during a replay, learning the ways as it goes.
  void walkTo(int target) {
    if (s_.wall() == target) return;
    Tour known = knownWays_;
    if (walkTo(target, known)) return;
    Tour tour = walkAround({});
    knownWays_ = tour;
    walkTo(target, tour);
  }

  SearchSession& s_;
  const CallsByButton& buttons_;
  const KeySet keys_;
  Tour knownWays_;
  // The tour of the world being explored.
  Tour tour_;
  bool ending_ = false;
};

}  // namespace detail

using detail::StateExplorer;

ActionPlayer::ActionPlayer(SearchSession& session, const LoadedScene& scene)
    : buttons_(std::make_unique<CallsByButton>(callsByButton(scene))),
      explorer_(std::make_unique<StateExplorer>(session, *buttons_, KeySet{})) {}

ActionPlayer::~ActionPlayer() = default;

void ActionPlayer::play(const PlayerAction& action) {
  explorer_->play(action);
}

std::string describe(const PlayerAction& action) {
  return "wall " + std::to_string(action.wall) + ": " + action.button;
}

std::vector<std::pair<std::size_t, const Transition*>> SearchResult::routeTo(
    std::size_t state) const {
  std::vector<std::pair<std::size_t, const Transition*>> route;
  for (std::size_t at = state; states[at].reachedBy;) {
    const auto [from, index] = *states[at].reachedBy;
    route.insert(route.begin(), {from, &states[from].next[index]});
    at = from;
  }
  return route;
}

SearchResult searchCompletion(const LoadedScene& scene) {
  SearchResult result;
  const CallsByButton buttons = callsByButton(scene);
  std::vector<std::unique_ptr<SearchSession>> sessions;
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
  for (unsigned w = 0; w < workers; ++w) {
    sessions.push_back(std::make_unique<SearchSession>(scene));
    leaveOutSelections(*sessions.back(), buttons);
  }
  SearchSession& first = *sessions.front();
  first.openOn({});
  first.newGame();
  std::map<KeySet, std::size_t> known{{first.keys(), 0}};
  result.states.push_back({first.keys(), {}, std::nullopt, std::nullopt, 0, {}});
  // Breadth first, one depth at a time: the states of a depth are explored side by side, and
  // what they find is numbered in their order, as one worker would number it.
  for (std::size_t begin = 0; begin < result.states.size();) {
    const std::size_t end = result.states.size();
    std::vector<std::unique_ptr<StateExplorer>> explorers(end - begin);
    std::atomic<std::size_t> next = begin;
    std::vector<std::thread> threads;
    for (auto& session : sessions) {
      threads.emplace_back([&, s = session.get()] {
        for (std::size_t at; (at = next++) < end;) {
          explorers[at - begin] =
              std::make_unique<StateExplorer>(*s, buttons, result.states[at].keys);
          explorers[at - begin]->run();
        }
      });
    }
    for (std::thread& t : threads)
      t.join();
    for (std::size_t at = begin; at < end; ++at) {
      StateExplorer& explorer = *explorers[at - begin];
      result.actionsTried += explorer.actionsTried;
      result.states[at].ending = explorer.ending;
      result.states[at].walls = explorer.walls;
      for (StateExplorer::Found& found : explorer.transitions) {
        auto [it, added] = known.insert({found.keys, result.states.size()});
        if (added) {
          SavedState reached{found.keys,
                             {},
                             std::nullopt,
                             std::pair{at, result.states[at].next.size()},
                             result.states[at].depth + 1,
                             {}};
          result.states.push_back(std::move(reached));
        }
        result.states[at].next.push_back({it->second, std::move(found.actions), found.cutAt});
      }
    }
    begin = end;
  }
  // Which states reach one that plays the ending: backwards from those.
  std::vector<std::vector<std::size_t>> cameFrom(result.states.size());
  std::deque<std::size_t> queue;
  std::vector<bool> finishes(result.states.size(), false);
  for (std::size_t k = 0; k < result.states.size(); ++k) {
    for (const Transition& t : result.states[k].next)
      cameFrom[t.to].push_back(k);
    if (result.states[k].ending) {
      finishes[k] = true;
      queue.push_back(k);
    }
    result.longestRoute = std::max(result.longestRoute, result.states[k].depth);
  }
  while (!queue.empty()) {
    const std::size_t k = queue.front();
    queue.pop_front();
    for (std::size_t from : cameFrom[k]) {
      if (!finishes[from]) {
        finishes[from] = true;
        queue.push_back(from);
      }
    }
  }
  for (std::size_t k = 0; k < result.states.size(); ++k) {
    if (!finishes[k]) result.deadEnds.push_back(k);
  }
  return result;
}

std::string shortKeys(const KeySet& keys) {
  std::string text;
  for (const std::string& key : keys) {
    if (key == "doesHaveSaisyo" || key == "doesHaveConSta") continue;
    if (!text.empty()) text += ' ';
    text += key.rfind(kKeyPrefix, 0) == 0 ? key.substr(std::string_view(kKeyPrefix).size()) : key;
  }
  return text.empty() ? "new game" : text;
}

std::string describeRoute(const SearchResult& result, std::size_t state) {
  std::string text;
  for (const auto& [from, transition] : result.routeTo(state)) {
    text += "continue [" + shortKeys(result.states[from].keys) + "]";
    for (const PlayerAction& action : transition->actions)
      text += "; " + describe(action);
    if (transition->cutAt) text += "; closed " + std::to_string(*transition->cutAt) + " s after";
    text += " -> [" + shortKeys(result.states[transition->to].keys) + "]\n";
  }
  return text;
}

void printReport(const SearchResult& result, std::ostream& out) {
  std::size_t transitions = 0, cut = 0;
  for (const SavedState& state : result.states) {
    transitions += state.next.size();
    for (const Transition& t : state.next)
      cut += t.cutAt.has_value();
  }
  out << result.states.size() << " save states, " << transitions << " saves between them (" << cut
      << " inside a timed sequence, of a key set its end does not save), " << result.actionsTried
      << " actions tried, longest shortest route " << result.longestRoute << " saves, "
      << result.deadEnds.size() << " dead ends\n";
  for (std::size_t k : result.deadEnds) {
    out << "dead end [" << shortKeys(result.states[k].keys) << "], reached by:\n"
        << describeRoute(result, k);
  }
}

}  // namespace sea::test
