/*
 * Holds the navigation data that move turns into behaviour: which wall a press leads to, which
 * buttons appear and vanish, and which sound plays. Buttons and sounds are stored as pointers to
 * members, so the tables belong to no particular move object. move::describe reads the button list
 * and the rows while binding; the two black transitions are fetched later, at the moment of
 * arrival. Each table is a function-local static, built on the first call and returned by const
 * reference, so a caller may keep the addresses of its elements.
 */
#include "navigation/view_changes.h"

namespace sea {

// The entries come from the same list that declares the members in move.h, so a button added to
// that list is both declared and bound. The stringized name and the member pointer cannot drift
// apart, and the string views point at literals, which last as long as the program.
const std::vector<NamedButton>& navigationButtons() {
  static const std::vector<NamedButton> buttons = {
#define SEA_NAVIGATION_BUTTON(name) {#name, &move::name},
#include "navigation/navigation_buttons.def"
  };
  return buttons;
}

// The rows describe changes, not whole states: a press touches just the buttons its row names and
// leaves the others as they were. A row therefore has to hide what neighbouring views have shown,
// on the way in and on the way back. Wall 17 is an example: coming from Front it hides FRight and
// FLeft, coming back from wall 18 it hides KinTanD, and FrontDown is shown in both cases. A new
// close-up with its own button needs that button among the hides of the view it returns to, or it
// stays on screen there.
const std::vector<ViewChange>& viewChanges() {
  using m = move;
  // The bound lambdas refer to these elements, so the vector must stay static and must not change
  // once built. Shows are applied before hides, so a button put in both lists of a row would end
  // up hidden. The wall must lie in 0 to 74, the range wallPosition takes.
  static const std::vector<ViewChange> rows = {
      // The four main views: each hides both neighbours' arrows and its close-ups' buttons.
      {"PushButtonFront",
       1,
       {&m::FRight, &m::FLeft},
       {&m::LRight, &m::LLeft, &m::RRight, &m::RLeft, &m::FrontDown, &m::SotoR},
       &m::se},
      {"PushButtonLeft",
       0,
       {&m::LRight, &m::LLeft},
       {&m::FRight, &m::FLeft, &m::LeftDonw, &m::BRight, &m::BLeft},
       &m::se},
      {"PushButtonRight",
       23,
       {&m::RRight, &m::RLeft},
       {&m::FRight, &m::FLeft, &m::RightDown, &m::BRight, &m::BLeft},
       &m::se},
      {"PushButtonBack",
       34,
       {&m::BRight, &m::BLeft},
       {&m::LRight, &m::LLeft, &m::RRight, &m::RLeft, &m::BackDown},
       &m::se},
      // Front: the safe and the beaker, the whale in the tub.
      {"PushButtonKinkoTan", 17, {&m::FrontDown}, {&m::FRight, &m::FLeft, &m::KinTanD}, &m::se},
      {"PushButtonKinko", 18, {&m::KinTanD}, {&m::FrontDown}, &m::se},
      {"PushButtonBika", 19, {&m::KinTanD}, {&m::FrontDown}, &m::se},
      {"PushButtonHoQ", 20, {&m::KinTanD}, {&m::FrontDown}, &m::se},
      {"PushButtonTape", 21, {&m::KinTanD}, {&m::FrontDown}, &m::se},
      {"PushButtonOkeKuzira", 22, {&m::FrontDown}, {&m::FRight, &m::FLeft}, &m::se},
      // Front: outside, the wrestler and the mansion over there.
      {"PushButtonSoto",
       43,
       {&m::FrontDown, &m::SotoR},
       {&m::FRight, &m::FLeft, &m::KuziSumoD, &m::MukouR},
       &m::se1},
      {"PushButtonKuziSumo", 44, {&m::KuziSumoD}, {&m::FrontDown, &m::SotoR, &m::SumoD}, &m::se1},
      {"PushButtonSumo", 45, {&m::SumoD}, {&m::KuziSumoD}, &m::se1},
      {"PushButtonMukou",
       47,
       {&m::KuziSumoD, &m::MukouR},
       {&m::FrontDown, &m::SotoR, &m::YadoD},
       &m::se1},
      {"PushButtonYadokari", 48, {&m::YadoD}, {&m::KuziSumoD, &m::MukouR}, &m::se1},
      {"PushButtonMRoom", 49, {&m::YadoD}, {&m::KuziSumoD, &m::MukouR, &m::MukouD}, &m::se},
      {"PushButtonMDesk", 50, {&m::MukouD}, {&m::YadoD, &m::MDeskD}, &m::se},
      {"PushButtonMFish", 51, {&m::MDeskD}, {&m::MukouD}, &m::se},
      {"PushButtonKaiQ", 52, {&m::MDeskD}, {&m::MukouD}, &m::se},
      {"PushButtonKuraQ", 53, {&m::MDeskD}, {&m::MukouD, &m::KuraQD}, &m::se},
      {"PushButtonKuraQB", 54, {&m::KuraQD}, {&m::MDeskD}, &m::se},
      {"PushButtonIdo", 59, {&m::MukouD}, {&m::YadoD, &m::MDeskD, &m::IdoD}, &m::se},
      {"PushButtonIdoIn", 60, {&m::IdoD}, {&m::MukouD, &m::IdoInD}, &m::se},
      {"PushButtonKuraQIn", 61, {&m::IdoInD}, {&m::IdoD, &m::KurageQD}, &m::se},
      {"PushButtonHariQ", 62, {&m::IdoInD}, {&m::IdoD}, &m::se},
      {"PushButtonBone", 63, {&m::IdoInD}, {&m::IdoD}, &m::se},
      {"PushButtonKurageQ", 64, {&m::KurageQD}, {&m::IdoInD}, &m::se},
      {"PushButtonIdoKuzira", 65, {&m::MukouD}, {&m::YadoD, &m::MDeskD, &m::UpD}, &m::se},
      {"PushButtonUpModo", 66, {&m::UpD}, {&m::TaiTakoD}, &m::se1},
      {"PushButtonTaiRope", 67, {&m::TaiTakoD}, {&m::UpD}, &m::se1},
      {"PushButtonTaiKura", 68, {&m::TaiTakoD}, {&m::UpD, &m::TaiKuraD}, &m::se1},
      {"PushButtonKuraB", 69, {&m::TaiKuraD}, {&m::TaiTakoD}, &m::se1},
      {"PushButtonTaiIri", 70, {&m::TaiKuraD}, {&m::TaiTakoD}, &m::se1},
      // Left: the anglerfish, the harp, the shark and the ship.
      {"PushButtonAnkou", 2, {&m::LeftDonw}, {&m::LRight, &m::LLeft}, &m::se},
      {"PushButtonHerp", 3, {&m::LeftDonw}, {&m::LRight, &m::LLeft, &m::HerpD}, &m::se},
      {"PushButtonHerpGen", 46, {&m::HerpD}, {&m::LeftDonw}, &m::se},
      {"PushButtonSharkShip", 4, {&m::LeftDonw}, {&m::LRight, &m::LLeft, &m::SharkShipD}, &m::se1},
      {"PushButtonShark", 5, {&m::SharkShipD}, {&m::LeftDonw, &m::OriD}, &m::se1},
      {"PushButtonShip", 6, {&m::SharkShipD}, {&m::LeftDonw, &m::ShipD}, &m::se1},
      {"PushButtonOri", 7, {&m::OriD}, {&m::SharkShipD}, &m::se1},
      {"PushButtonRope", 8, {&m::ShipD}, {&m::SharkShipD}, &m::se1},
      {"PushButtonTakoKuziraHo", 9, {&m::ShipD}, {&m::SharkShipD}, &m::se1},
      {"PushButtonKameHo", 10, {&m::ShipD}, {&m::SharkShipD}, &m::se1},
      {"PushButtonIkari", 11, {&m::ShipD}, {&m::SharkShipD}, &m::se1},
      {"PushButtonShipIn", 12, {&m::ShipD}, {&m::SharkShipD, &m::ShipInD}, &m::se1},
      {"PushButtonTaru", 13, {&m::ShipInD}, {&m::ShipD}, &m::se1},
      {"PushButtonShipUp", 14, {&m::ShipInD}, {&m::ShipD, &m::ShipUpD}, &m::se1},
      {"PushButtonKazi", 15, {&m::ShipUpD}, {&m::ShipInD}, &m::se1},
      {"PushButtonGakuhu", 16, {&m::ShipUpD}, {&m::ShipInD}, &m::se1},
      // Right: the blue balloon and the room with the stove.
      {"PushButtonHariHiki", 24, {&m::RightDown}, {&m::RRight, &m::RLeft, &m::HariHikiD}, &m::se},
      {"PushButtonHarisen", 26, {&m::HariHikiD}, {&m::RightDown}, &m::se},
      {"PushButtonBinQ", 27, {&m::HariHikiD}, {&m::RightDown}, &m::se},
      {"PushButtonOriQ", 28, {&m::HariHikiD}, {&m::RightDown}, &m::se},
      {"PushButtonRoomFront", 25, {&m::RightDown}, {&m::RRight, &m::RLeft, &m::RoomInD}, &m::se},
      {"PushButtonRoomIn", 29, {&m::RoomInD}, {&m::RightDown, &m::RoomOtherD}, &m::se1},
      {"PushButtonKurage", 30, {&m::RoomOtherD}, {&m::RoomInD}, &m::se1},
      {"PushButtonStobu", 31, {&m::RoomOtherD}, {&m::RoomInD, &m::StobuD}, &m::se1},
      {"PushButtonStobuMado", 32, {&m::StobuD}, {&m::RoomOtherD}, &m::se1},
      {"PushButtonStobuUp", 33, {&m::StobuD}, {&m::RoomOtherD}, &m::se1},
      {"PushButtonOtyaHiki", 35, {&m::RoomOtherD}, {&m::RoomInD, &m::OtyaHikiD}, &m::se1},
      {"PushButtonOtya", 36, {&m::OtyaHikiD}, {&m::RoomOtherD}, &m::se1},
      {"PushButtonYadoQ", 37, {&m::OtyaHikiD}, {&m::RoomOtherD}, &m::se1},
      // Back: the chest, the pool corner and the elevator.
      {"PushButtonBackTan", 38, {&m::BackDown}, {&m::BRight, &m::BLeft, &m::BTanD}, &m::se},
      {"PushButtonTyaQ", 39, {&m::BTanD}, {&m::BackDown}, &m::se},
      {"PushButtonKaziQ", 40, {&m::BTanD}, {&m::BackDown}, &m::se},
      {"PushButtonKuziraQ", 41, {&m::BTanD}, {&m::BackDown}, &m::se},
      {"PushButtonKameQ", 42, {&m::BTanD}, {&m::BackDown}, &m::se},
      {"PushButtonKPYFront", 55, {&m::BackDown}, {&m::BRight, &m::BLeft, &m::KPYFrontD}, &m::se},
      {"PushButtonPuru", 56, {&m::KPYFrontD}, {&m::BackDown}, &m::se},
      {"PushButtonYadokariMe", 57, {&m::KPYFrontD}, {&m::BackDown}, &m::se},
      {"PushButtonKen", 58, {&m::KPYFrontD}, {&m::BackDown}, &m::se},
      {"PushButtonEleFront", 71, {&m::BackDown}, {&m::BRight, &m::BLeft, &m::EyeD}, &m::se},
      {"PushButtonEye", 72, {&m::EyeD}, {&m::BackDown}, &m::se},
      {"PushButtonClockFD", 73, {&m::EyeD}, {&m::BackDown, &m::ClockD}, &m::se1},
      {"PushButtonClockBack", 74, {&m::ClockD}, {&m::EyeD}, &m::se1},
  };
  return rows;
}

// MukouD, which the row for wall 65 shows, gives way to UpD, and that row hides UpD again on the
// way back. Wall 66 also has a plain row, PushButtonUpModo, which shows the same UpD but hides
// TaiTakoD, the button of walls 67 and 68.
const BlackTransition& upTransition() {
  static const BlackTransition up{66, &move::MukouD, &move::UpD};
  return up;
}

// EyeD replaces BackDown, which the row for wall 71 shows; that row hides EyeD in turn. The plain
// row for wall 73 makes the same switch and also hides ClockD, because it serves the return from
// wall 74 too.
const BlackTransition& clockTransition() {
  static const BlackTransition clock{73, &move::BackDown, &move::EyeD};
  return clock;
}

}  // namespace sea
