/*
 * Lists what each restore of the continue changes: the icons and scene objects it shows and hides,
 * and the derived flags it sets. SEA_OF turns a part and a field into a function pointer; called
 * with an Item, it reads the object pointer that the part holds at that moment. The table
 * therefore names fields, not scene objects, and one copy serves any Item. A wrong part or field
 * name fails to compile. A new row must fit the order of the rows that touch the same icon, and
 * the array size in the declaration of restoreTable() must grow with it.
 */
#include "flow/restore_table.h"

namespace sea {

// An object of one part of Item: SEA_OF(stove, MakiOn) is Item::stove's MakiOn.
#define SEA_OF(part, name) &objectOf<&Item::part, &decltype(Item::part)::name>

// The order is required: a restore that hides a slot icon comes after the one that shows it,
// so an item used up ends hidden and its successor shown.

const std::array<RestoreRow, 42>& Item::restoreTable() {
  // With doesHaveYakan, doesHaveYakanOn, doesHaveYakanWOn and doesHaveYakanYOn all true, the rows
  // taken from top to bottom show YakanI, swap it for YakanWI, swap that for YakanYI and at last
  // hide YakanYI, so none of the three icons is left showing. Were the doesHaveYakan row taken
  // last, YakanI would be back although it had been used up. An icon need not go at its first use:
  // the doesHaveMatchOn row leaves MatchI shown, and the doesHaveTako row hides it. The
  // doesHaveConSta row is the only one that passes on a false flag, and it lists no object or flag
  // to change.
  static const std::array<RestoreRow, 42> rows = {{
      // clang-format off
    // test flag, runs when the flag is false, shows, hides, also sets; the name when it is not
    // ItemLoad and the key without its prefix
    {&Progress::doesHaveConSta, true, {}, {}, {}},
    {&Progress::doesHaveTape, false, {SEA_OF(inventory, TapeI), SEA_OF(inventory, TapeL)}, {}, {}},
    {&Progress::doesHaveMaki, false, {SEA_OF(inventory, MakiI), SEA_OF(inventory, MakiL)}, {}, {}},
    {&Progress::doesHaveMatch, false, {SEA_OF(inventory, MatchI), SEA_OF(inventory, MatchL)}, {}, {}},
    {&Progress::doesHaveNipa, false, {SEA_OF(inventory, NipaI), SEA_OF(inventory, NipaL)}, {}, {}},
    {&Progress::doesHaveNabe, false, {SEA_OF(inventory, NabeI), SEA_OF(inventory, NabeL)}, {}, {}},
    {&Progress::doesHaveYakan, false, {SEA_OF(inventory, YakanI), SEA_OF(inventory, YakanL)}, {}, {}},
    {&Progress::doesHaveMakiOn, false, {SEA_OF(stove, MakiOn), SEA_OF(stove, MakiOnFront)}, {SEA_OF(inventory, MakiI)}, {}},
    {&Progress::doesHaveMatchOn, false, {SEA_OF(stove, MatchOn), SEA_OF(stove, StobUpB), SEA_OF(stove, MatchOnFront), SEA_OF(stove, MatchStob)}, {}, {}},
    {&Progress::doesHaveNabeK, false, {SEA_OF(inventory, NabeKI)}, {SEA_OF(inventory, NabeI), SEA_OF(inventory, NipaI)}, {}},
    {&Progress::doesHaveNabeKOn, false, {SEA_OF(stove, NabeFront), SEA_OF(stove, WaterOn)}, {SEA_OF(inventory, NabeKI)}, {}},
    {&Progress::doesHaveYakanOn, false, {SEA_OF(inventory, YakanWI)}, {SEA_OF(inventory, YakanI)}, {&Progress::doesHaveYakanW}},
    {&Progress::doesHaveYakanWOn, false, {SEA_OF(stove, YakanE), SEA_OF(inventory, YakanYI)}, {SEA_OF(inventory, YakanWI)}, {&Progress::doesHaveYakanY}},
    {&Progress::doesHaveYakanYOn, false, {SEA_OF(stove, OtyaQOp), SEA_OF(stove, TyaQ), SEA_OF(stove, OtyaKan)}, {SEA_OF(stove, TyaQF), SEA_OF(inventory, YakanYI)}, {}},
    {&Progress::doesHaveHasi, false, {SEA_OF(inventory, HasiI), SEA_OF(inventory, HasiL)}, {}, {}},
    {&Progress::doesHaveHasiOn, false, {SEA_OF(ship, HasiOn), SEA_OF(ship, HarpQ), SEA_OF(ship, KaziQ)}, {SEA_OF(ship, HarpQF), SEA_OF(ship, KaziQF), SEA_OF(inventory, HasiI)}, {}},
    {&Progress::doesHaveHarp, false, {SEA_OF(ship, FishQ), SEA_OF(ship, SotoWG)}, {SEA_OF(ship, FishQF), SEA_OF(ship, GenB)}, {}},
    {&Progress::doesHavePenki, false, {SEA_OF(inventory, PenkiI), SEA_OF(inventory, PenkiL)}, {}, {}},
    {&Progress::doesHavePenkiOn, false, {SEA_OF(ship, PenkiOn), SEA_OF(ship, ShipPenki), SEA_OF(ship, ShipFront), SEA_OF(ship, IkariQ)}, {SEA_OF(ship, IkariQF), SEA_OF(inventory, PenkiI)}, {}},
    {&Progress::doesHaveTuri, false, {SEA_OF(inventory, TuriI), SEA_OF(inventory, TuriL)}, {}, {}},
    {&Progress::doesHaveTuriOn, false, {SEA_OF(inventory, TuriFI), SEA_OF(ship, TuriE)}, {SEA_OF(inventory, TuriI)}, {&Progress::doesHaveTuriF}},
    {&Progress::doesHaveTuriFOn, false, {SEA_OF(ship, AnkoE), SEA_OF(ship, LeftAnkoE), SEA_OF(inventory, AnkoI)}, {SEA_OF(inventory, TuriFI)}, {&Progress::doesHaveAnko}},
    {&Progress::doesHaveKuzi, false, {SEA_OF(inventory, KuziI), SEA_OF(inventory, KuziL)}, {}, {}},
    {&Progress::doesHaveKuziG, false, {SEA_OF(inventory, KuziGI)}, {SEA_OF(inventory, KuziI), SEA_OF(inventory, TapeI)}, {}},
    {&Progress::doesHaveAnkoOn, false, {SEA_OF(ship, BoneQ), SEA_OF(ship, AnkoOn)}, {SEA_OF(ship, BoneQF), SEA_OF(inventory, AnkoI)}, {}},
    {&Progress::doesHaveKuu, false, {SEA_OF(inventory, IdoKuuL), SEA_OF(inventory, KuuI), SEA_OF(inventory, KuuL)}, {}, {}},
    {&Progress::doesHaveDriver, false, {SEA_OF(inventory, DriverI), SEA_OF(inventory, DriverL)}, {}, {}},
    {&Progress::doesHaveKuziH, false, {SEA_OF(inventory, KuziHI)}, {SEA_OF(inventory, KuziGI), SEA_OF(inventory, KuuI)}, {}},
    {&Progress::doesHaveKuziHOn, false, {SEA_OF(balloon, MarutaE), SEA_OF(balloon, MRoomOp), SEA_OF(balloon, KuziHKumo)}, {SEA_OF(inventory, KuziHI)}, {}},
    {&Progress::doesHaveSwitch, false, {SEA_OF(balloon, KuraQ), SEA_OF(balloon, SwitchB), SEA_OF(balloon, KuraBOn)}, {SEA_OF(balloon, KuraQF), SEA_OF(balloon, KuraBE)}, {}, "ItemLoadDSwitch"},
    {&Progress::doesHaveDatu, false, {SEA_OF(inventory, DatuI), SEA_OF(inventory, DatuL)}, {}, {}},
    {&Progress::doesHaveDatuOn, false, {SEA_OF(balloon, HariHiki), SEA_OF(balloon, RightKan), SEA_OF(balloon, HariOn), SEA_OF(balloon, HariQ)}, {SEA_OF(balloon, HariQF), SEA_OF(inventory, DatuI)}, {}},
    {&Progress::doesHaveTon, false, {SEA_OF(inventory, TonI), SEA_OF(inventory, TonL)}, {}, {}},
    {&Progress::doesHaveKen, false, {SEA_OF(inventory, KenE), SEA_OF(inventory, KenBackE), SEA_OF(inventory, KenI), SEA_OF(inventory, KenL)}, {SEA_OF(inventory, TonI)}, {&Progress::doesHaveTonOn}},
    {&Progress::doesHaveKai, false, {SEA_OF(tools, LeftKame), SEA_OF(tools, KameQ), SEA_OF(inventory, KaiI), SEA_OF(inventory, KaiL)}, {SEA_OF(inventory, KenI), SEA_OF(tools, KameQF)}, {&Progress::doesHaveKenOn}},
    {&Progress::doesHaveKaiOn, false, {SEA_OF(tools, KaiOp), SEA_OF(tools, KaiQ), SEA_OF(tools, StoKai), SEA_OF(tools, RoomKai)}, {SEA_OF(tools, KaiQF), SEA_OF(inventory, KaiI)}, {}},
    {&Progress::doesHaveDen, false, {SEA_OF(inventory, DenI), SEA_OF(inventory, DenL)}, {}, {}},
    {&Progress::doesHaveTai, false, {SEA_OF(inventory, TaiI), SEA_OF(inventory, TaiL)}, {}, {}},
    {&Progress::doesHaveTaiOn, false, {SEA_OF(tools, TaiOn), SEA_OF(tools, TaiFront), SEA_OF(tools, RopeB)}, {SEA_OF(inventory, TaiI)}, {&Progress::doesHaveTonOn}},
    {&Progress::doesHaveTako, false, {SEA_OF(tools, TakoMukouE), SEA_OF(inventory, TKuraE), SEA_OF(tools, RopeE), SEA_OF(inventory, TakoI)}, {SEA_OF(inventory, MatchI)}, {&Progress::doesHaveMatchFOn}},
    {&Progress::doesHaveTakoOn, false, {SEA_OF(tools, EleOp), SEA_OF(tools, BackEleOp)}, {SEA_OF(inventory, TakoI)}, {}},
    {&Progress::doesHaveDriverOn, false, {SEA_OF(tools, DriverOn)}, {SEA_OF(inventory, DriverI)}, {}},
      // clang-format on
  }};
  // The rows are built on the first call and live until the program ends, so a caller may keep the
  // reference. The size 42 is repeated in the header: one row too many fails to compile, but one
  // too few still compiles and leaves a last row whose test is a null member pointer, which must
  // not be applied to progress. The doesHaveSwitch row is the only one with a name of its own,
  // because restoreOperationName() would give ItemLoadSwitch for its key instead of
  // ItemLoadDSwitch.
  return rows;
}

#undef SEA_OF

}  // namespace sea
