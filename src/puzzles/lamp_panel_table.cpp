/*
 * Holds the table of lamp panels and turns its rows into controller classes. lampPanelTypes walks
 * the rows, describing a working panel for each and a copy where one is named, and bindLamps adds
 * the lamp fields and operations that both kinds share. Factories and panels keep references to
 * their row instead of copying it, so the rows must outlive them; kRows has static storage for the
 * whole run.
 */
#include <memory>
#include <string>

#include "host/class_builder.h"
#include "puzzles/lamp_panel.h"
#include "puzzles/lamp_panel_values.h"

namespace sea {
namespace {

using Bin = BinQColors;
using Bone = BoneQColors;
using Fish = FishQColors;
using Hari = HariQColors;
using Ho = HoQColors;
using Kai = KaiQColors;
using Kura = KuraQColors;
using Kuzira = KuziraQColors;
using Ori = OriQColors;
using Tya = TyaQColors;
using Yado = YadoQColors;

// Values count up to the last named one; solutions list lamp 1 first.
const LampPanelRow kRows[] = {
    {"BinQ",
     "",
     Bin::Color_Nine + 1,
     {Bin::Color_Five, Bin::Color_Nine, Bin::Color_Four, Bin::Color_Seven},
     Opening::TwoStage},
    // The dials read 3, 0, 0, 2.
    {"BoneQ",
     "BoneQF",
     Bone::Color_Z + 1,
     {Bone::Color_Th, Bone::Color_Z, Bone::Color_Z, Bone::Color_Tw},
     Opening::TwoStage},
    {"FishQ",
     "FishQF",
     Fish::Color_P + 1,
     {Fish::Color_G, Fish::Color_P, Fish::Color_Y, Fish::Color_Z, Fish::Color_R},
     Opening::OneStage},
    {"HariQ",
     "HariQF",
     Hari::Color_Three + 1,
     {Hari::Color_Z, Hari::Color_Two, Hari::Color_One, Hari::Color_Three, Hari::Color_One},
     Opening::TwoStage},
    {"HoQ",
     "",
     Ho::Color_Same + 1,
     {Ho::Color_Tako, Ho::Color_Kame, Ho::Color_Kuzira},
     Opening::OneStage},
    {"KaiQ",
     "KaiQF",
     Kai::Color_Six + 1,
     {Kai::Color_Two, Kai::Color_Five, Kai::Color_Two, Kai::Color_Three, Kai::Color_Six},
     Opening::TwoStage,
     true},
    {"KuraQ",
     "KuraQF",
     Kura::Color_L + 1,
     {Kura::Color_L, Kura::Color_C, Kura::Color_L, Kura::Color_C, Kura::Color_R, Kura::Color_C},
     Opening::MovesView},
    {"KuziraQ",
     "",
     Kuzira::Color_L + 1,
     {Kuzira::Color_L, Kuzira::Color_D, Kuzira::Color_D, Kuzira::Color_U, Kuzira::Color_R},
     Opening::TwoStage},
    {"OriQ",
     "",
     Ori::Color_G + 1,
     {Ori::Color_G, Ori::Color_B, Ori::Color_B, Ori::Color_R, Ori::Color_B, Ori::Color_B},
     Opening::TwoStage},
    {"TyaQ",
     "TyaQF",
     Tya::Color_Four + 1,
     {Tya::Color_Two, Tya::Color_Two, Tya::Color_Three, Tya::Color_Four, Tya::Color_Three,
      Tya::Color_One},
     Opening::TwoStage},
    {"YadoQ",
     "",
     Yado::Color_M + 1,
     {Yado::Color_Z, Yado::Color_M, Yado::Color_M, Yado::Color_M, Yado::Color_Z, Yado::Color_M},
     Opening::TwoStage},
};

// Sizes come from the row: one lamp object per solution entry and one picture per value. FishQ
// gets five lamps, Color_P + 1 = 6 pictures and the operations PushButtonLamp1 to PushButtonLamp5.
template <class C>
void bindLamps(ClassBuilder<C>& b, const LampPanelRow& row) {
  b.objects("buttonLamp", &C::buttonLamp, row.lamps())
      .pictures("buttonPicture", &C::buttonPicture, static_cast<std::size_t>(row.values));
  for (int lamp = 1; lamp <= static_cast<int>(row.lamps()); ++lamp) {
    // Captures lamp by value, because the loop variable changes and is gone by the time the
    // operation runs.
    b.opAt("PushButtonLamp" + std::to_string(lamp), [lamp](C& c) { c.PushButtonLamp(lamp); });
  }
}

// Every panel is a LampPanel made with its row, and every copy a LampPanelCopy: one C++ class
// each, registered under each row's names.
ControllerClass describePanel(const LampPanelRow& row) {
  using C = LampPanel;
  const bool view = row.opening == Opening::MovesView;
  const bool twoStage = row.opening == Opening::TwoStage;
  // The factory holds a reference to the row, so describePanel must be given an element of kRows
  // and not a temporary.
  ClassBuilder<C> b(row.name, [&row] { return std::make_unique<C>(row); });
  b.sound("se", &C::se).sound("se1", &C::se1);
  if (view) b.object("panelWalls", &C::panelWalls).integer("wallNo", &C::wallNo);
  b.object("White", &C::White);
  // For a two-stage panel exactly one of this test and the one after Op holds, so FrontOp is bound
  // once, on the side that frontOpFirst picks. KaiQ is the row that puts it first.
  if (twoStage && row.frontOpFirst) b.object("FrontOp", &C::FrontOp);
  b.object("Op", &C::Op);
  if (twoStage && !row.frontOpFirst) b.object("FrontOp", &C::FrontOp);
  if (view) b.object("KuraD", &C::KuraD).object("KuraBD", &C::KuraBD);
  bindLamps(b, row);
  return b.build();
}

// A copy binds neither White, Op nor se1, since LampPanelCopy has no such members. It uses the
// same row as its working panel, hence the same lamp count, values and solution.
ControllerClass describeCopy(const LampPanelRow& row) {
  using C = LampPanelCopy;
  ClassBuilder<C> b(row.copy, [&row] { return std::make_unique<C>(row); });
  b.sound("se", &C::se);
  bindLamps(b, row);
  return b.build();
}

}  // namespace

std::span<const LampPanelRow> lampPanelRows() {
  return kRows;
}

std::vector<ControllerClass> lampPanelTypes() {
  std::vector<ControllerClass> types;
  for (const LampPanelRow& row : kRows) {
    types.push_back(describePanel(row));
    // An empty copy name means no second class: BinQ yields one class, BoneQ yields BoneQ and
    // BoneQF. The 11 rows with their 6 copies give 17 classes.
    if (!row.copy.empty()) types.push_back(describeCopy(row));
  }
  return types;
}

}  // namespace sea
