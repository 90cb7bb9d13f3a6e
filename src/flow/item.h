#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "host/controller_class.h"
#include "host/primary_ads.h"
#include "host/scene_controller.h"
#include "host/secondary_ads.h"
#include "inventory/inventory_fields.h"
#include "inventory/stem.h"
#include "inventory/world_fields.h"

namespace sea {

// The main controller: the title, new game and continue, every progress flag, the menus, the
// hints, the rewarded hint advertisement and the ending. Its operations are spread over one
// source file per area (flow/, inventory/, hints/, ads/); each file also adds its rows to the
// binding table.
struct CatalogueEntry;
struct RestoreRow;

class Item final : public SceneController,
                   public SecondaryAdListener,
                   public InventoryFields,
                   public WorldFields {
 public:
  Item();
  static ControllerClass describe();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Progress flags, one per saved key (the key is the flag's name).
#define SEA_PROGRESS_KEY(flag, resetPlace) bool flag = false;
#include "flow/progress_keys.def"
  // Flags derived from others and never saved; a continue sets them from the saved keys.
#define SEA_DERIVED_FLAG(flag) bool flag = false;
#include "flow/derived_flags.def"

  // Title and new game.
  void PushButtonGStartS();
  void PushButtonGStart();
  void PushButtonSaisyoF();
  void PushButtonKaiwaT();
  void PushButtonKaiwaTh();
  void PushButtonKaiwaF();
  void PushButtonKaiwaWhite();
  void PushButtonSBack();

  // Tools, cannon, octopus and clock: the uses, the turtle's six poses, the clownfish, the
  // octopus's ink and the water drop; then the battery into the clock, which starts the ending.
  void PushButtonTonOn();
  void PushButtonKenOn();
  void PushButtonKameOne();
  void PushButtonKameTwo();
  void PushButtonKameThree();
  void PushButtonKameFour();
  void PushButtonKameFive();
  void PushButtonKameSix();
  void PushButtonKaiOn();
  void PushButtonTaiOn();
  void PushButtonMatchFireOn();
  void PushButtonTakoSumi();
  void PushButtonTakoOn();
  void PushButtonKumaUp();
  void PushButtonKumaModo();
  void PushButtonDriverOn();
  void PushButtonSuiteki();
  void PushButtonDenOn();

  // Stove and kettle chain: three openers, the uses and the wrestler's hungry reaction.
  void PushButtonTapeOp();
  void PushButtonStoOp();
  void PushButtonKyuOp();
  void PushButtonMakiOn();
  void PushButtonMatchOn();
  void PushButtonNabeKan();
  void PushButtonHungry();
  void PushButtonNabeKOn();
  void PushButtonYakanOn();
  void PushButtonYakanWOn();
  void PushButtonYakanYOn();

  // Ship, fish and fishing chain: the uses, the fishing and the anglerfish, the view of the
  // hermit crabs. The desk of nested fish binds PushButtonYellowFish, PushButtonRedFish,
  // PushButtonGFish, PushButtonPFish and PushButtonDeskEmp from its table.
  void PushButtonHasiOn();
  void PushButtonPenkiOn();
  void PushButtonTuriOn();
  void PushButtonTuriFOn();
  void PushButtonAnkoOn();
  void PushButtonYadoA();
  void PushButtonYadoAF();
  void PushButtonBlueFish();

  // Menu, its sound and home panels, and the reset of the saved game.
  void PushButtonMenu();
  void PushButtonMenuF();
  void PushButtonSound();
  void PushButtonSoundF();
  void PushButtonHome();
  void PushButtonHomeF();
  void PushButtonSaku();

  // Hints and answers.
  void PushButtonHintKaku();
  void PushButtonHintAF();
  void PushButtonHintF();
  void PushButtonAnwserKaku();
  void PushButtonAnwserKakuF();
  void PushButtonHint();
  void PushButtonAnswer();
  void ShowRewardResult();

  // The rewarded video that unlocks the hint.
  void UserChoseToWatchAd();
  void ShowRewardedVideo();

  // The harp's melody was played (called by the harp puzzle).
  void HarpOn();

  // Whale balloon, jellyfish switch and dart chain: the balloon patched and inflated (with the
  // notices for a press without the tape or the pump), the hermit crab brought down from the
  // cloud, the jellyfish's position panel and switch, the dart at the blue balloon.
  void PushButtonKuziraTape();
  void PushButtonKuziKakuF();
  void PushButtonKuziraKuu();
  void PushButtonKuziGKakuF();
  void PushButtonKuziHOn();
  void PushButtonKuraIti();
  void PushButtonKuraItiF();
  void PushButtonKuraSwitch();
  void PushButtonDatuOn();

  // Secondary advertising network listener.
  void onAdsReady(const std::string& placementId) override;
  void onAdsError(const std::string& message) override;
  void onAdsStart(const std::string& placementId) override;
  void onAdsFinish(const std::string& placementId, ShowResult result) override;

  // Sound slots se, se1 ... se41 (se[0] is "se").
  std::array<SoundSlot, 42> se;

  // Rewarded advertisement settings and state.
  std::string gameId;
  std::string myPlacementId;
  std::string rewardedAdUnitId;
  // Set by the reward callback, which may come from another thread; consumed by Update.
  // Declared before the advertisement, so that it outlives it.
  std::atomic<bool> isRewarded = false;
  std::unique_ptr<RewardedAd> rewardedAd;

  // The objects of the title, the opening, the menus and the ending.
#define SEA_ITEM_OBJECT(name) SceneObject* name = nullptr;
#include "flow/item_objects.def"
  // Hint texts and the hint lock (0 locked, 1 unlocked).
  TextLabel *text = nullptr, *textA = nullptr;
  std::int32_t i = 0;

 private:
  void clearFlags();
  // Saves true under the key of a progress flag: the last step of a piece of progress.
  void saveFlag(bool Item::*flag);

  void TiOp();
  void Sta();
  void Ara();
  void KaiB();
  void KNemu();
  void Sui();
  void FHa();
  void Hazima();
  void TitB();

  // The rope cut, the shell, the cannon shot, the ink, the eye and the clownfish.
  void KRBl();
  void KRBOf();
  void SAta();
  void OSo();
  void OOti();
  void OBa();
  void KKa();
  void KaOp();
  void MFi();
  void TAt();
  void TSoO();
  void TSoT();
  void TSoTh();
  void YukT();
  void SuE();
  void ElF();
  void EAku();
  void KumNa();
  // The views the rope cut, the cannon shot and the eye end on: walls 4, 68 and 71.
  void DisplayWall2();
  void DisplayWall();
  void DisplayWall1();
  // A tap shows the next pose of the turtle over the earlier ones.
  void turnTurtle(SceneObject* pose);
  // The ending, 40 s from the battery to the way back.
  void TokeOp();
  void EIti();
  void ENi();
  void ESan();
  void EYon();
  void EGo();
  void ERoku();
  void ENana();
  void EWhi();
  void EBed();
  void EWOwa();
  void ESac();
  void ECon();
  void EBa();
  void BaOp();
  void Con();
  void ConH();

  // The pump's inflation, the hermit crab's rescue, the jellyfish's move and the balloon's pop.
  void KIre();
  void KOwa();
  void YKu();
  void MMaru();
  void MBl();
  void MKi();
  void KuModo();
  void KuraS();
  void KuraMo();
  void KuraBl();
  void SwiMo();
  void SwiOwa();
  void Pan();

  // The inventory: the four operations every item has, and the slot rule of a use.
  static const std::array<CatalogueEntry, kItemCount>& catalogue();
  static const CatalogueEntry& entry(Stem stem);
  void pickUp(const CatalogueEntry& item);
  void select(const CatalogueEntry& item);
  void inspect(const CatalogueEntry& item);
  void closeInspection(const CatalogueEntry& item);
  // A use takes the item out of the bar: icon, highlight and close-up hidden, selection cleared.
  void useUp(Stem stem);
  // A use makes a new item: it enters the bar unselected, its close-up open.
  void makeItem(Stem stem);

  // The continue rebuilds the saved world, one restore at a time.
  static const std::array<RestoreRow, 42>& restoreTable();
  void restore(const RestoreRow& row);

  void HunO();
  void NabeWa();
  void YakaBOp();
  void YYE();
  void YBEm();
  void OHa();
  void TQO();

  void FGe();
  void GaM();
  void AnGe();
  // The next fish of the desk comes out of the one in front and covers it.
  void bringOutFish(SceneObject* WorldFields::*fish);

  RewardedAdHandlers rewardHandlers();
  void RequestRewardAd();
  void CreateAndLoadRewardedAd();

  static void bindStartup(ClassBuilder<Item>& b);
  static void bindProgress(ClassBuilder<Item>& b);
  static void bindNewGame(ClassBuilder<Item>& b);
  static void bindToolsChain(ClassBuilder<Item>& b);
  static void bindEnding(ClassBuilder<Item>& b);
  static void bindMenu(ClassBuilder<Item>& b);
  static void bindHints(ClassBuilder<Item>& b);
  static void bindRewardedAd(ClassBuilder<Item>& b);
  static void bindHarp(ClassBuilder<Item>& b);
  static void bindBalloonChain(ClassBuilder<Item>& b);
  static void bindInventory(ClassBuilder<Item>& b);
  static void bindStoveChain(ClassBuilder<Item>& b);
  static void bindShipChain(ClassBuilder<Item>& b);
  static void bindContinue(ClassBuilder<Item>& b);
};

}  // namespace sea
