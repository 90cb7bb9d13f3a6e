#pragma once

#include <cstddef>
#include <cstdint>

namespace sea {

// The 26 items, in catalogue order. Fields and operations are named from the stem
// (TapeI, doesHaveTape, PushButtonTapeGet ...).
enum class Stem : std::uint8_t {
  Tape,
  Maki,
  Nipa,
  Match,
  Nabe,
  NabeK,
  Yakan,
  YakanW,
  YakanY,
  Hasi,
  Penki,
  Turi,
  TuriF,
  Anko,
  Kuzi,
  KuziG,
  KuziH,
  Kuu,
  Datu,
  Driver,
  Ton,
  Ken,
  Kai,
  Den,
  Tai,
  Tako,
};

inline constexpr std::size_t kItemCount = 26;

}  // namespace sea
