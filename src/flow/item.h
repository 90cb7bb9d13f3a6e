#pragma once

#include <array>

#include "ads/rewarded_hint_ad.h"
#include "flow/ending.h"
#include "flow/menu.h"
#include "flow/title_flow.h"
#include "flow/world_restore.h"
#include "hints/hints.h"
#include "host/controller_class.h"
#include "host/scene_controller.h"
#include "inventory/balloon_chain.h"
#include "inventory/inventory.h"
#include "inventory/ship_chain.h"
#include "inventory/stove_chain.h"
#include "inventory/tools_chain.h"
#include "parts/part_host.h"

namespace sea {
struct RestoreRow;

// The main controller: the hub that holds the game's parts, each with its own objects and steps,
// and binds them all under the one class the scene knows. The parts share the progress flags,
// the sounds, the hint lock and the screen's overlays, and reach the controller's services
// through PartHost; a part that needs another is given it by reference.
class Item final : public SceneController, private PartHost {
 public:
  Item();
  static ControllerClass describe();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The harp's melody was played (called by the harp puzzle).
  void HarpOn() { ship.HarpOn(); }

  Sounds sounds;
  Progress progress;
  HintLock hintLock;
  Overlays overlays;

 private:
  // Declared before the parts, which are made with it.
  PartContext context_;

 public:
  TitleFlow title;
  Menu menu;
  Hints hints;
  RewardedHintAd rewardedAd;
  Inventory inventory;
  StoveChain stove;
  ShipChain ship;
  BalloonChain balloon;
  ToolsChain tools;
  Ending ending;
  SolvedPuzzles solvedPuzzles;

 private:
  void playSound(Sound sound) override;
  void scheduleStep(double delaySeconds, std::function<void()> step) override;
  void saveFlag(bool Progress::*flag) override;
  void loadSceneNamed(const std::string& name) override;
  SaveStore& saveStore() override;
  Log& hostLog() override;
  PrimaryAdNetwork& primaryNetwork() override;
  SecondaryAdNetwork& secondaryNetwork() override;

  void clearFlags();

  // The continue rebuilds the saved world, one restore at a time.
  static const std::array<RestoreRow, 42>& restoreTable();
  void restore(const RestoreRow& row);
  // No progress key was loaded: the store holds no game.
  bool nothingSaved() const;
  static const std::vector<WorldRestoreRow>& worldRestoreTable();
  // The world that the saved key `test` leaves, beyond its restore's own objects.
  void restoreWorld(bool Progress::*test);

  static void bindShared(ClassBuilder<Item>& b);
  static void bindProgress(ClassBuilder<Item>& b);
  static void bindContinue(ClassBuilder<Item>& b);
};

}  // namespace sea
