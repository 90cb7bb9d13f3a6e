#include "inventory/item_catalogue.h"

namespace sea {

const std::array<CatalogueEntry, kItemCount>& Item::catalogue() {
  static const std::array<CatalogueEntry, kItemCount> entries = {{
  // clang-format off
  // stem, icon, mark, mark field, highlight, close-up, obtained, selected, pick-up, locks hint,
  // shown first, shown on select, deselects, inspect closes (unset: same), hides notices
      {"Tape", &Item::TapeI, &Item::TapeL, "TapeL", &Item::TapeS, &Item::TapeDis, &Item::doesHaveTape, &Item::doesHaveTapeS, PickUp::FoundFirst, false,
       {}, nullptr, {Stem::Maki, Stem::Nipa, Stem::Match, Stem::Nabe, Stem::NabeK, Stem::Yakan, Stem::YakanW, Stem::YakanY, Stem::Hasi, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuzi, Stem::Kuu, Stem::Driver}, std::nullopt, true},
      {"Maki", &Item::MakiI, &Item::MakiL, "MakiL", &Item::MakiS, &Item::MakiDis, &Item::doesHaveMaki, &Item::doesHaveMakiS, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Nipa, Stem::Match, Stem::Nabe, Stem::NabeK, Stem::Yakan, Stem::YakanW}, std::nullopt, false},
      {"Nipa", &Item::NipaI, &Item::NipaL, "NipaL", &Item::NipaS, &Item::NipaDis, &Item::doesHaveNipa, &Item::doesHaveNipaS, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Match, Stem::Nabe, Stem::Yakan}, std::nullopt, false},
      {"Match", &Item::MatchI, &Item::MatchL, "MatchL", &Item::MatchS, &Item::MatchDis, &Item::doesHaveMatch, &Item::doesHaveMatchS, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Nipa, Stem::Nabe, Stem::NabeK, Stem::Yakan, Stem::YakanW, Stem::YakanY, Stem::Hasi, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu, Stem::Datu, Stem::Driver, Stem::Ton, Stem::Ken, Stem::Kai, Stem::Den, Stem::Tai}, std::nullopt, true},
      {"Nabe", &Item::NabeI, &Item::NabeL, "NabeL", &Item::NabeS, &Item::NabeDis, &Item::doesHaveNabe, &Item::doesHaveNabeS, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Nipa, Stem::Match, Stem::Yakan}, std::nullopt, false},
      {"NabeK", &Item::NabeKI, nullptr, {}, &Item::NabeKS, &Item::NabeKDis, &Item::doesHaveNabeK, &Item::doesHaveNabeKS, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Match, Stem::Yakan}, std::nullopt, false},
      {"Yakan", &Item::YakanI, &Item::YakanL, "YakanL", &Item::YakanS, &Item::YakanDis, &Item::doesHaveYakan, &Item::doesHaveYakanS, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Nipa, Stem::Match, Stem::Nabe, Stem::NabeK}, std::nullopt, false},
      {"YakanW", &Item::YakanWI, nullptr, {}, &Item::YakanWS, &Item::YakanWDis, &Item::doesHaveYakanW, &Item::doesHaveYakanWS, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Match}, std::nullopt, false},
      {"YakanY", &Item::YakanYI, nullptr, {}, &Item::YakanYS, &Item::YakanYDis, &Item::doesHaveYakanY, &Item::doesHaveYakanYS, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match}, std::nullopt, false},
      {"Hasi", &Item::HasiI, &Item::HasiL, "HasiL", &Item::HasiS, &Item::HasiDis, &Item::doesHaveHasi, &Item::doesHaveHasiS, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match}, std::nullopt, false},
      {"Penki", &Item::PenkiI, &Item::PenkiL, "PenkiL", &Item::PenkiS, &Item::PenkiDis, &Item::doesHavePenki, &Item::doesHavePenkiS, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {"Turi", &Item::TuriI, &Item::TuriL, "TuriL", &Item::TuriS, &Item::TuriDis, &Item::doesHaveTuri, &Item::doesHaveTuriS, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {"TuriF", &Item::TuriFI, nullptr, {}, &Item::TuriFS, &Item::TuriFDis, &Item::doesHaveTuriF, &Item::doesHaveTuriFS, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {"Anko", &Item::AnkoI, nullptr, {}, &Item::AnkoS, &Item::AnkoDis, &Item::doesHaveAnko, &Item::doesHaveAnkoS, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {"Kuzi", &Item::KuziI, &Item::KuziL, "KuziL", &Item::KuziS, &Item::KuziDis, &Item::doesHaveKuzi, &Item::doesHaveKuziS, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuu, Stem::Driver}, std::nullopt, false},
      {"KuziG", &Item::KuziGI, nullptr, {}, &Item::KuziGS, &Item::KuziGDis, &Item::doesHaveKuziG, &Item::doesHaveKuziGS, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuu, Stem::Driver}, std::nullopt, false},
      {"KuziH", &Item::KuziHI, nullptr, {}, &Item::KuziHS, &Item::KuziHDis, &Item::doesHaveKuziH, &Item::doesHaveKuziHS, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Driver}, std::nullopt, false},
      {"Kuu", &Item::KuuI, &Item::KuuL, "KuuL", &Item::KuuS, &Item::KuuDis, &Item::doesHaveKuu, &Item::doesHaveKuuS, PickUp::Found, true,
       {&Item::IdoKuuL}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::Driver}, std::nullopt, true},
      {"Datu", &Item::DatuI, &Item::DatuL, "DatuL", &Item::DatuS, &Item::DatuDis, &Item::doesHaveDatu, &Item::doesHaveDatuS, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver}, std::vector<Stem>{Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Driver}, false},
      {"Driver", &Item::DriverI, &Item::DriverL, "DriverL", &Item::DriverS, &Item::DriverDis, &Item::doesHaveDriver, &Item::doesHaveDriverS, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu, Stem::Datu, Stem::Ton, Stem::Ken, Stem::Kai, Stem::Den, Stem::Tai, Stem::Tako}, std::nullopt, true},
      {"Ton", &Item::TonI, &Item::TonL, "TonL", &Item::TonS, &Item::TonDis, &Item::doesHaveTon, &Item::doesHaveTonS, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver}, std::nullopt, false},
      {"Ken", &Item::KenI, &Item::KenL, "KenL", &Item::KenS, &Item::KenDis, &Item::doesHaveKen, &Item::doesHaveKenS, PickUp::Found, true,
       {&Item::KenE, &Item::KenBackE}, nullptr, {Stem::Match, Stem::Driver}, std::nullopt, false},
      {"Kai", &Item::KaiI, &Item::KaiL, "KaiL", &Item::KaiS, &Item::KaiDis, &Item::doesHaveKai, &Item::doesHaveKaiS, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver, Stem::Den}, std::nullopt, false},
      {"Den", &Item::DenI, &Item::DenL, "DenL", &Item::DenS, &Item::DenDis, &Item::doesHaveDen, &Item::doesHaveDenS, PickUp::Found, true,
       {}, &Item::DenIreB, {Stem::Match, Stem::Driver, Stem::Kai, Stem::Tai, Stem::Tako}, std::nullopt, false},
      {"Tai", &Item::TaiI, &Item::TaiL, "TaiL", &Item::TaiS, &Item::TaiDis, &Item::doesHaveTai, &Item::doesHaveTaiS, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver, Stem::Den}, std::nullopt, false},
      {"Tako", &Item::TakoI, &Item::TKuraE, "TKuraE", &Item::TakoS, &Item::TakoDis, &Item::doesHaveTako, &Item::doesHaveTakoS, PickUp::Found, true,
       {}, nullptr, {Stem::Driver, Stem::Den}, std::nullopt, false},
  // clang-format on
  }};
  return entries;
}

const CatalogueEntry& Item::entry(Stem stem) {
  return catalogue()[static_cast<std::size_t>(stem)];
}

}  // namespace sea
