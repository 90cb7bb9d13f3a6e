#include "flow/restore_table.h"

namespace sea {

// The order is required: a restore that hides a slot icon comes after the one that shows it,
// so an item used up ends hidden and its successor shown.
const std::array<RestoreRow, 42>& Item::restoreTable() {
  static const std::array<RestoreRow, 42> rows = {{
    // clang-format off
    // restore, test flag, runs when the flag is false, shows, hides, also sets
    {"ItemLoadConSta", &Item::doesHaveConSta, true, {}, {}, {}},
    {"ItemLoadTape", &Item::doesHaveTape, false, {&Item::TapeI, &Item::TapeL}, {}, {}},
    {"ItemLoadMaki", &Item::doesHaveMaki, false, {&Item::MakiI, &Item::MakiL}, {}, {}},
    {"ItemLoadMatch", &Item::doesHaveMatch, false, {&Item::MatchI, &Item::MatchL}, {}, {}},
    {"ItemLoadNipa", &Item::doesHaveNipa, false, {&Item::NipaI, &Item::NipaL}, {}, {}},
    {"ItemLoadNabe", &Item::doesHaveNabe, false, {&Item::NabeI, &Item::NabeL}, {}, {}},
    {"ItemLoadYakan", &Item::doesHaveYakan, false, {&Item::YakanI, &Item::YakanL}, {}, {}},
    {"ItemLoadMakiOn", &Item::doesHaveMakiOn, false, {&Item::MakiOn, &Item::MakiOnFront}, {&Item::MakiI}, {}},
    {"ItemLoadMatchOn", &Item::doesHaveMatchOn, false, {&Item::MatchOn, &Item::StobUpB, &Item::MatchOnFront, &Item::MatchStob}, {}, {}},
    {"ItemLoadNabeK", &Item::doesHaveNabeK, false, {&Item::NabeKI}, {&Item::NabeI, &Item::NipaI}, {}},
    {"ItemLoadNabeKOn", &Item::doesHaveNabeKOn, false, {&Item::NabeFront, &Item::WaterOn}, {&Item::NabeKI}, {}},
    {"ItemLoadYakanOn", &Item::doesHaveYakanOn, false, {&Item::YakanWI}, {&Item::YakanI}, {&Item::doesHaveYakanW}},
    {"ItemLoadYakanWOn", &Item::doesHaveYakanWOn, false, {&Item::YakanE, &Item::YakanYI}, {&Item::YakanWI}, {&Item::doesHaveYakanY}},
    {"ItemLoadYakanYOn", &Item::doesHaveYakanYOn, false, {&Item::OtyaQOp, &Item::TyaQ, &Item::OtyaKan}, {&Item::TyaQF, &Item::YakanYI}, {}},
    {"ItemLoadHasi", &Item::doesHaveHasi, false, {&Item::HasiI, &Item::HasiL}, {}, {}},
    {"ItemLoadHasiOn", &Item::doesHaveHasiOn, false, {&Item::HasiOn, &Item::HarpQ, &Item::KaziQ}, {&Item::HarpQF, &Item::KaziQF, &Item::HasiI}, {}},
    {"ItemLoadHarp", &Item::doesHaveHarp, false, {&Item::FishQ, &Item::SotoWG}, {&Item::FishQF, &Item::GenB}, {}},
    {"ItemLoadPenki", &Item::doesHavePenki, false, {&Item::PenkiI, &Item::PenkiL}, {}, {}},
    {"ItemLoadPenkiOn", &Item::doesHavePenkiOn, false, {&Item::PenkiOn, &Item::ShipPenki, &Item::ShipFront, &Item::IkariQ}, {&Item::IkariQF, &Item::PenkiI}, {}},
    {"ItemLoadTuri", &Item::doesHaveTuri, false, {&Item::TuriI, &Item::TuriL}, {}, {}},
    {"ItemLoadTuriOn", &Item::doesHaveTuriOn, false, {&Item::TuriFI, &Item::TuriE}, {&Item::TuriI}, {&Item::doesHaveTuriF}},
    {"ItemLoadTuriFOn", &Item::doesHaveTuriFOn, false, {&Item::AnkoE, &Item::LeftAnkoE, &Item::AnkoI}, {&Item::TuriFI}, {&Item::doesHaveAnko}},
    {"ItemLoadKuzi", &Item::doesHaveKuzi, false, {&Item::KuziI, &Item::KuziL}, {}, {}},
    {"ItemLoadKuziG", &Item::doesHaveKuziG, false, {&Item::KuziGI}, {&Item::KuziI, &Item::TapeI}, {}},
    {"ItemLoadAnkoOn", &Item::doesHaveAnkoOn, false, {&Item::BoneQ, &Item::AnkoOn}, {&Item::BoneQF, &Item::AnkoI}, {}},
    {"ItemLoadKuu", &Item::doesHaveKuu, false, {&Item::IdoKuuL, &Item::KuuI, &Item::KuuL}, {}, {}},
    {"ItemLoadDriver", &Item::doesHaveDriver, false, {&Item::DriverI, &Item::DriverL}, {}, {}},
    {"ItemLoadKuziH", &Item::doesHaveKuziH, false, {&Item::KuziHI}, {&Item::KuziGI, &Item::KuuI}, {}},
    {"ItemLoadKuziHOn", &Item::doesHaveKuziHOn, false, {&Item::MarutaE, &Item::MRoomOp, &Item::KuziHKumo}, {&Item::KuziHI}, {}},
    {"ItemLoadDSwitch", &Item::doesHaveSwitch, false, {&Item::KuraQ, &Item::SwitchB, &Item::KuraBOn}, {&Item::KuraQF, &Item::KuraBE}, {}},
    {"ItemLoadDatu", &Item::doesHaveDatu, false, {&Item::DatuI, &Item::DatuL}, {}, {}},
    {"ItemLoadDatuOn", &Item::doesHaveDatuOn, false, {&Item::HariHiki, &Item::RightKan, &Item::HariOn, &Item::HariQ}, {&Item::HariQF, &Item::DatuI}, {}},
    {"ItemLoadTon", &Item::doesHaveTon, false, {&Item::TonI, &Item::TonL}, {}, {}},
    {"ItemLoadKen", &Item::doesHaveKen, false, {&Item::KenE, &Item::KenBackE, &Item::KenI, &Item::KenL}, {&Item::TonI}, {&Item::doesHaveTonOn}},
    {"ItemLoadKai", &Item::doesHaveKai, false, {&Item::LeftKame, &Item::KameQ, &Item::KaiI, &Item::KaiL}, {&Item::KenI, &Item::KameQF}, {&Item::doesHaveKenOn}},
    {"ItemLoadKaiOn", &Item::doesHaveKaiOn, false, {&Item::KaiOp, &Item::KaiQ, &Item::StoKai, &Item::RoomKai}, {&Item::KaiQF, &Item::KaiI}, {}},
    {"ItemLoadDen", &Item::doesHaveDen, false, {&Item::DenI, &Item::DenL}, {}, {}},
    {"ItemLoadTai", &Item::doesHaveTai, false, {&Item::TaiI, &Item::TaiL}, {}, {}},
    {"ItemLoadTaiOn", &Item::doesHaveTaiOn, false, {&Item::TaiOn, &Item::TaiFront, &Item::RopeB}, {&Item::TaiI}, {&Item::doesHaveTonOn}},
    {"ItemLoadTako", &Item::doesHaveTako, false, {&Item::TakoMukouE, &Item::TKuraE, &Item::RopeE, &Item::TakoI}, {&Item::MatchI}, {&Item::doesHaveMatchFOn}},
    {"ItemLoadTakoOn", &Item::doesHaveTakoOn, false, {&Item::EleOp, &Item::BackEleOp}, {&Item::TakoI}, {}},
    {"ItemLoadDriverOn", &Item::doesHaveDriverOn, false, {&Item::DriverOn}, {&Item::DriverI}, {}},
    // clang-format on
  }};
  return rows;
}

}  // namespace sea
