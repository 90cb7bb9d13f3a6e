#pragma once

#include <span>
#include <string_view>

#include "host/scene_object.h"

namespace sea {

// The objects of the world that item uses and puzzles change, assigned by the scene.
struct WorldFields {
  // Stove and kettle.
  SceneObject *TapeOp = nullptr, *StoOp = nullptr, *MakiOn = nullptr, *MakiOnFront = nullptr,
              *MatchOn = nullptr, *MatchOnFront = nullptr, *MatchStob = nullptr, *StobUpB = nullptr,
              *HungryS = nullptr, *NabeOn = nullptr, *NabeFront = nullptr, *WaterOn = nullptr,
              *YakanWOn = nullptr, *YakanE = nullptr, *KyuOp = nullptr, *YakanYOn = nullptr,
              *OtyaKan = nullptr, *OtyaOn = nullptr, *OtyaQOp = nullptr;
  // Ship, fish and fishing.
  SceneObject *HasiOn = nullptr, *PenkiOn = nullptr, *ShipPenki = nullptr, *ShipFront = nullptr,
              *TuriE = nullptr, *AnkoE = nullptr, *LeftAnkoE = nullptr, *AnkoOn = nullptr,
              *TuriOn = nullptr, *TuriFOn = nullptr, *AnkoGabu = nullptr, *YadoA = nullptr,
              *BFish = nullptr, *YFish = nullptr, *RFish = nullptr, *GFish = nullptr,
              *PFish = nullptr, *DeskE = nullptr;
  // Whale balloon, jellyfish switch and dart.
  SceneObject *MarutaE = nullptr, *MRoomOp = nullptr, *KuziHKumo = nullptr, *SwitchB = nullptr,
              *KuraBOn = nullptr, *KuraBE = nullptr, *HariHiki = nullptr, *RightKan = nullptr,
              *HariOn = nullptr, *KuziHOn = nullptr, *YadoOri = nullptr, *MarutaYado = nullptr,
              *KuraIti = nullptr, *KuraSei = nullptr, *KuraKae = nullptr, *DatuOn = nullptr;
  // Tools, cannon, octopus and clock.
  SceneObject *LeftKame = nullptr, *KaiOp = nullptr, *StoKai = nullptr, *RoomKai = nullptr,
              *TaiOn = nullptr, *TaiFront = nullptr, *RopeB = nullptr, *TakoMukouE = nullptr,
              *RopeE = nullptr, *EleOp = nullptr, *BackEleOp = nullptr, *DriverOn = nullptr,
              *TonOn = nullptr, *KaiOn = nullptr, *TakoOn = nullptr, *TakoOti = nullptr,
              *TakoSumi = nullptr, *TaihouAta = nullptr, *TakoSora = nullptr, *TakoSoraT = nullptr,
              *TakoSoraTh = nullptr, *KumaUp = nullptr, *KumaE = nullptr, *DenOn = nullptr;
  // The six pictures of the rope-cut sequence and the six poses of the tapped turtle.
  SceneObject *ShipOne = nullptr, *ShipTwo = nullptr, *ShipThree = nullptr, *ShipFour = nullptr,
              *ShipFive = nullptr, *ShipSix = nullptr;
  SceneObject *KameOne = nullptr, *KameTwo = nullptr, *KameThree = nullptr, *KameFour = nullptr,
              *KameFive = nullptr, *KameSix = nullptr;
  // Back buttons of the views where these sequences start and end.
  SceneObject *ShipD = nullptr, *LeftD = nullptr, *TakoTaiD = nullptr, *EyeD = nullptr,
              *EleD = nullptr;
  // What the harp's melody opens.
  SceneObject *SotoWG = nullptr, *GenB = nullptr;
  // Puzzle panels and their inactive copies, switched when a puzzle becomes usable.
  SceneObject *TyaQ = nullptr, *TyaQF = nullptr, *HarpQ = nullptr, *HarpQF = nullptr,
              *KaziQ = nullptr, *KaziQF = nullptr, *IkariQ = nullptr, *IkariQF = nullptr,
              *BoneQ = nullptr, *BoneQF = nullptr, *KuraQ = nullptr, *KuraQF = nullptr,
              *HariQ = nullptr, *HariQF = nullptr, *KameQ = nullptr, *KameQF = nullptr,
              *KaiQ = nullptr, *KaiQF = nullptr, *FishQ = nullptr, *FishQF = nullptr;
};

struct WorldObject {
  std::string_view name;
  SceneObject* WorldFields::*field;
};

// Every world object by its field name, for the binding table.
extern const std::span<const WorldObject> kWorldObjects;

}  // namespace sea
