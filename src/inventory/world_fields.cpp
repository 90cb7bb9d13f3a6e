#include "inventory/world_fields.h"

namespace sea {

namespace {

// One row per line, grouped as the fields are, so each chain adds its rows in its own group.
// clang-format off
const WorldObject kRows[] = {
    // Stove and kettle.
    {"TapeOp", &WorldFields::TapeOp},
    {"StoOp", &WorldFields::StoOp},
    {"MakiOn", &WorldFields::MakiOn},
    {"MakiOnFront", &WorldFields::MakiOnFront},
    {"MatchOn", &WorldFields::MatchOn},
    {"MatchOnFront", &WorldFields::MatchOnFront},
    {"MatchStob", &WorldFields::MatchStob},
    {"StobUpB", &WorldFields::StobUpB},
    {"HungryS", &WorldFields::HungryS},
    {"NabeOn", &WorldFields::NabeOn},
    {"NabeFront", &WorldFields::NabeFront},
    {"WaterOn", &WorldFields::WaterOn},
    {"YakanWOn", &WorldFields::YakanWOn},
    {"YakanE", &WorldFields::YakanE},
    {"KyuOp", &WorldFields::KyuOp},
    {"YakanYOn", &WorldFields::YakanYOn},
    {"OtyaKan", &WorldFields::OtyaKan},
    {"OtyaOn", &WorldFields::OtyaOn},
    {"OtyaQOp", &WorldFields::OtyaQOp},
    // Ship, fish and fishing.
    {"HasiOn", &WorldFields::HasiOn},
    {"PenkiOn", &WorldFields::PenkiOn},
    {"ShipPenki", &WorldFields::ShipPenki},
    {"ShipFront", &WorldFields::ShipFront},
    {"TuriE", &WorldFields::TuriE},
    {"AnkoE", &WorldFields::AnkoE},
    {"LeftAnkoE", &WorldFields::LeftAnkoE},
    {"AnkoOn", &WorldFields::AnkoOn},
    {"TuriOn", &WorldFields::TuriOn},
    {"TuriFOn", &WorldFields::TuriFOn},
    {"AnkoGabu", &WorldFields::AnkoGabu},
    {"YadoA", &WorldFields::YadoA},
    {"BFish", &WorldFields::BFish},
    {"YFish", &WorldFields::YFish},
    {"RFish", &WorldFields::RFish},
    {"GFish", &WorldFields::GFish},
    {"PFish", &WorldFields::PFish},
    {"DeskE", &WorldFields::DeskE},
    // Whale balloon, jellyfish switch and dart.
    {"MarutaE", &WorldFields::MarutaE},
    {"MRoomOp", &WorldFields::MRoomOp},
    {"KuziHKumo", &WorldFields::KuziHKumo},
    {"SwitchB", &WorldFields::SwitchB},
    {"KuraBOn", &WorldFields::KuraBOn},
    {"KuraBE", &WorldFields::KuraBE},
    {"HariHiki", &WorldFields::HariHiki},
    {"RightKan", &WorldFields::RightKan},
    {"HariOn", &WorldFields::HariOn},
    // Tools, cannon, octopus and clock.
    {"LeftKame", &WorldFields::LeftKame},
    {"KaiOp", &WorldFields::KaiOp},
    {"StoKai", &WorldFields::StoKai},
    {"RoomKai", &WorldFields::RoomKai},
    {"TaiOn", &WorldFields::TaiOn},
    {"TaiFront", &WorldFields::TaiFront},
    {"RopeB", &WorldFields::RopeB},
    {"TakoMukouE", &WorldFields::TakoMukouE},
    {"RopeE", &WorldFields::RopeE},
    {"EleOp", &WorldFields::EleOp},
    {"BackEleOp", &WorldFields::BackEleOp},
    {"DriverOn", &WorldFields::DriverOn},
    // What the harp's melody opens.
    {"SotoWG", &WorldFields::SotoWG},
    {"GenB", &WorldFields::GenB},
    // Puzzle panels and their inactive copies.
    {"TyaQ", &WorldFields::TyaQ},
    {"TyaQF", &WorldFields::TyaQF},
    {"HarpQ", &WorldFields::HarpQ},
    {"HarpQF", &WorldFields::HarpQF},
    {"KaziQ", &WorldFields::KaziQ},
    {"KaziQF", &WorldFields::KaziQF},
    {"IkariQ", &WorldFields::IkariQ},
    {"IkariQF", &WorldFields::IkariQF},
    {"BoneQ", &WorldFields::BoneQ},
    {"BoneQF", &WorldFields::BoneQF},
    {"KuraQ", &WorldFields::KuraQ},
    {"KuraQF", &WorldFields::KuraQF},
    {"HariQ", &WorldFields::HariQ},
    {"HariQF", &WorldFields::HariQF},
    {"KameQ", &WorldFields::KameQ},
    {"KameQF", &WorldFields::KameQF},
    {"KaiQ", &WorldFields::KaiQ},
    {"KaiQF", &WorldFields::KaiQF},
    {"FishQ", &WorldFields::FishQ},
    {"FishQF", &WorldFields::FishQF},
};
// clang-format on

}  // namespace

const std::span<const WorldObject> kWorldObjects = kRows;

}  // namespace sea
