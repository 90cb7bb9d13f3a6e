/*
 * Holds, as data, what each step of saved progress does to the scene when a game is continued. A
 * row names a flag to test and the objects and derived flags it affects, so a step is changed here
 * without touching the code that applies it. Since several rows can act on the same icon, the rows
 * work as a sequence: an early row shows an icon, and a later row for its use hides it again and
 * may show the next item. Rows refer to members, not to objects, so one table serves any instance
 * of Item.
 */
#include "flow/restore_table.h"

namespace sea {

// The order is required: a restore that hides a slot icon comes after the one that shows it,
// so an item used up ends hidden and its successor shown.
const std::array<RestoreRow, 42>& Item::restoreTable() {
  // With doesHaveYakan, doesHaveYakanOn and doesHaveYakanWOn true and doesHaveYakanYOn false, the
  // rows show YakanI, swap it for YakanWI, then swap that for YakanYI, which alone remains of the
  // three. A combined item clears both of its parts: doesHaveKuziG hides KuziI and TapeI and shows
  // KuziGI. An icon can also outlive a use: MatchI stays shown after the doesHaveMatchOn row and
  // is hidden by the doesHaveTako row. The count 42 is part of the type and must equal the number
  // of rows: with fewer, the rest would be filled with rows whose test is a null member pointer.
  static const std::array<RestoreRow, 42> rows = {{
      // clang-format off
    // test flag, runs when the flag is false, shows, hides, also sets; the name when it is not
    // ItemLoad and the key without its prefix
    {&Item::doesHaveConSta, true, {}, {}, {}},
    {&Item::doesHaveTape, false, {&Item::TapeI, &Item::TapeL}, {}, {}},
    {&Item::doesHaveMaki, false, {&Item::MakiI, &Item::MakiL}, {}, {}},
    {&Item::doesHaveMatch, false, {&Item::MatchI, &Item::MatchL}, {}, {}},
    {&Item::doesHaveNipa, false, {&Item::NipaI, &Item::NipaL}, {}, {}},
    {&Item::doesHaveNabe, false, {&Item::NabeI, &Item::NabeL}, {}, {}},
    {&Item::doesHaveYakan, false, {&Item::YakanI, &Item::YakanL}, {}, {}},
    {&Item::doesHaveMakiOn, false, {&Item::MakiOn, &Item::MakiOnFront}, {&Item::MakiI}, {}},
    {&Item::doesHaveMatchOn, false, {&Item::MatchOn, &Item::StobUpB, &Item::MatchOnFront, &Item::MatchStob}, {}, {}},
    {&Item::doesHaveNabeK, false, {&Item::NabeKI}, {&Item::NabeI, &Item::NipaI}, {}},
    {&Item::doesHaveNabeKOn, false, {&Item::NabeFront, &Item::WaterOn}, {&Item::NabeKI}, {}},
    {&Item::doesHaveYakanOn, false, {&Item::YakanWI}, {&Item::YakanI}, {&Item::doesHaveYakanW}},
    {&Item::doesHaveYakanWOn, false, {&Item::YakanE, &Item::YakanYI}, {&Item::YakanWI}, {&Item::doesHaveYakanY}},
    {&Item::doesHaveYakanYOn, false, {&Item::OtyaQOp, &Item::TyaQ, &Item::OtyaKan}, {&Item::TyaQF, &Item::YakanYI}, {}},
    {&Item::doesHaveHasi, false, {&Item::HasiI, &Item::HasiL}, {}, {}},
    {&Item::doesHaveHasiOn, false, {&Item::HasiOn, &Item::HarpQ, &Item::KaziQ}, {&Item::HarpQF, &Item::KaziQF, &Item::HasiI}, {}},
    {&Item::doesHaveHarp, false, {&Item::FishQ, &Item::SotoWG}, {&Item::FishQF, &Item::GenB}, {}},
    {&Item::doesHavePenki, false, {&Item::PenkiI, &Item::PenkiL}, {}, {}},
    {&Item::doesHavePenkiOn, false, {&Item::PenkiOn, &Item::ShipPenki, &Item::ShipFront, &Item::IkariQ}, {&Item::IkariQF, &Item::PenkiI}, {}},
    {&Item::doesHaveTuri, false, {&Item::TuriI, &Item::TuriL}, {}, {}},
    {&Item::doesHaveTuriOn, false, {&Item::TuriFI, &Item::TuriE}, {&Item::TuriI}, {&Item::doesHaveTuriF}},
    {&Item::doesHaveTuriFOn, false, {&Item::AnkoE, &Item::LeftAnkoE, &Item::AnkoI}, {&Item::TuriFI}, {&Item::doesHaveAnko}},
    {&Item::doesHaveKuzi, false, {&Item::KuziI, &Item::KuziL}, {}, {}},
    {&Item::doesHaveKuziG, false, {&Item::KuziGI}, {&Item::KuziI, &Item::TapeI}, {}},
    {&Item::doesHaveAnkoOn, false, {&Item::BoneQ, &Item::AnkoOn}, {&Item::BoneQF, &Item::AnkoI}, {}},
    {&Item::doesHaveKuu, false, {&Item::IdoKuuL, &Item::KuuI, &Item::KuuL}, {}, {}},
    {&Item::doesHaveDriver, false, {&Item::DriverI, &Item::DriverL}, {}, {}},
    {&Item::doesHaveKuziH, false, {&Item::KuziHI}, {&Item::KuziGI, &Item::KuuI}, {}},
    {&Item::doesHaveKuziHOn, false, {&Item::MarutaE, &Item::MRoomOp, &Item::KuziHKumo}, {&Item::KuziHI}, {}},
    {&Item::doesHaveSwitch, false, {&Item::KuraQ, &Item::SwitchB, &Item::KuraBOn}, {&Item::KuraQF, &Item::KuraBE}, {}, "ItemLoadDSwitch"},
    {&Item::doesHaveDatu, false, {&Item::DatuI, &Item::DatuL}, {}, {}},
    {&Item::doesHaveDatuOn, false, {&Item::HariHiki, &Item::RightKan, &Item::HariOn, &Item::HariQ}, {&Item::HariQF, &Item::DatuI}, {}},
    {&Item::doesHaveTon, false, {&Item::TonI, &Item::TonL}, {}, {}},
    {&Item::doesHaveKen, false, {&Item::KenE, &Item::KenBackE, &Item::KenI, &Item::KenL}, {&Item::TonI}, {&Item::doesHaveTonOn}},
    {&Item::doesHaveKai, false, {&Item::LeftKame, &Item::KameQ, &Item::KaiI, &Item::KaiL}, {&Item::KenI, &Item::KameQF}, {&Item::doesHaveKenOn}},
    {&Item::doesHaveKaiOn, false, {&Item::KaiOp, &Item::KaiQ, &Item::StoKai, &Item::RoomKai}, {&Item::KaiQF, &Item::KaiI}, {}},
    {&Item::doesHaveDen, false, {&Item::DenI, &Item::DenL}, {}, {}},
    {&Item::doesHaveTai, false, {&Item::TaiI, &Item::TaiL}, {}, {}},
    {&Item::doesHaveTaiOn, false, {&Item::TaiOn, &Item::TaiFront, &Item::RopeB}, {&Item::TaiI}, {&Item::doesHaveTonOn}},
    {&Item::doesHaveTako, false, {&Item::TakoMukouE, &Item::TKuraE, &Item::RopeE, &Item::TakoI}, {&Item::MatchI}, {&Item::doesHaveMatchFOn}},
    {&Item::doesHaveTakoOn, false, {&Item::EleOp, &Item::BackEleOp}, {&Item::TakoI}, {}},
    {&Item::doesHaveDriverOn, false, {&Item::DriverOn}, {&Item::DriverI}, {}},
      // clang-format on
  }};
  // The table is built on the first call and lives until the program ends, so callers may keep the
  // reference.
  return rows;
}

}  // namespace sea
