/*
 * Builds the table that drives the item bar, joining two sources for each item. The objects and
 * flags come from expanding items.def, so their names follow the stem; the behaviour comes from a
 * handwritten row of rules. A loop merges both into one entry per item, stored at the position of
 * its Stem value. Inventory's bind and removePickUps walk the whole table, while entry looks up a
 * single item. A new item therefore needs a line in items.def and a row of rules here.
 */
#include "inventory/item_catalogue.h"

namespace sea {

// The lambda runs once, on the first call, and later calls return the same array. Callers may keep
// references to its entries, as the button handlers made in Inventory::bind do. Being a member of
// Inventory, this function can also take pointers to the private selected flags, which code
// outside the class could not name.
const std::array<CatalogueEntry, kItemCount>& Inventory::catalogue() {
  static const std::array<CatalogueEntry, kItemCount> entries = [] {
    // clang-format off
    const ItemObjects objects[] = {
#define SEA_FOUND_ITEM(stem, mark) \
        {#stem, &Inventory::stem##I, &Inventory::mark, #mark, &Inventory::stem##S, &Inventory::stem##Dis, \
         &Inventory::stem##Get, &Progress::doesHave##stem, &Inventory::doesHave##stem##S},
#define SEA_MADE_ITEM(stem) \
        {#stem, &Inventory::stem##I, nullptr, {}, &Inventory::stem##S, &Inventory::stem##Dis, \
         nullptr, &Progress::doesHave##stem, &Inventory::doesHave##stem##S},
#include "inventory/items.def"
    };
    // The rules, one row per item:
    // item, pick-up, locks hint, shown first, shown on select, deselects, inspect closes (unset:
    // same), hides notices
    const ItemRules rules[] = {
      {Stem::Tape, PickUp::FoundFirst, false,
       {}, nullptr, {Stem::Maki, Stem::Nipa, Stem::Match, Stem::Nabe, Stem::NabeK, Stem::Yakan, Stem::YakanW, Stem::YakanY, Stem::Hasi, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuzi, Stem::Kuu, Stem::Driver}, std::nullopt, true},
      {Stem::Maki, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Nipa, Stem::Match, Stem::Nabe, Stem::NabeK, Stem::Yakan, Stem::YakanW}, std::nullopt, false},
      {Stem::Nipa, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Match, Stem::Nabe, Stem::Yakan}, std::nullopt, false},
      {Stem::Match, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Nipa, Stem::Nabe, Stem::NabeK, Stem::Yakan, Stem::YakanW, Stem::YakanY, Stem::Hasi, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu, Stem::Datu, Stem::Driver, Stem::Ton, Stem::Ken, Stem::Kai, Stem::Den, Stem::Tai}, std::nullopt, true},
      {Stem::Nabe, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Nipa, Stem::Match, Stem::Yakan}, std::nullopt, false},
      {Stem::NabeK, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Match, Stem::Yakan}, std::nullopt, false},
      {Stem::Yakan, PickUp::FoundFirst, true,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Nipa, Stem::Match, Stem::Nabe, Stem::NabeK}, std::nullopt, false},
      {Stem::YakanW, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Maki, Stem::Match}, std::nullopt, false},
      {Stem::YakanY, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match}, std::nullopt, false},
      {Stem::Hasi, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match}, std::nullopt, false},
      {Stem::Penki, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {Stem::Turi, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {Stem::TuriF, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {Stem::Anko, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu}, std::nullopt, true},
      {Stem::Kuzi, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuu, Stem::Driver}, std::nullopt, false},
      {Stem::KuziG, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Kuu, Stem::Driver}, std::nullopt, false},
      {Stem::KuziH, PickUp::Made, false,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Driver}, std::nullopt, false},
      {Stem::Kuu, PickUp::Found, true,
       {&Inventory::IdoKuuL}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::Driver}, std::nullopt, true},
      {Stem::Datu, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver}, std::vector<Stem>{Stem::Tape, Stem::Match, Stem::Penki, Stem::Turi, Stem::TuriF, Stem::Anko, Stem::Driver}, false},
      {Stem::Driver, PickUp::Found, true,
       {}, nullptr, {Stem::Tape, Stem::Match, Stem::Kuzi, Stem::KuziG, Stem::KuziH, Stem::Kuu, Stem::Datu, Stem::Ton, Stem::Ken, Stem::Kai, Stem::Den, Stem::Tai, Stem::Tako}, std::nullopt, true},
      {Stem::Ton, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver}, std::nullopt, false},
      {Stem::Ken, PickUp::Found, true,
       {&Inventory::KenE, &Inventory::KenBackE}, nullptr, {Stem::Match, Stem::Driver}, std::nullopt, false},
      {Stem::Kai, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver, Stem::Den}, std::nullopt, false},
      {Stem::Den, PickUp::Found, true,
       {}, &Inventory::DenIreB, {Stem::Match, Stem::Driver, Stem::Kai, Stem::Tai, Stem::Tako}, std::nullopt, false},
      {Stem::Tai, PickUp::Found, true,
       {}, nullptr, {Stem::Match, Stem::Driver, Stem::Den}, std::nullopt, false},
      {Stem::Tako, PickUp::Found, true,
       {}, nullptr, {Stem::Driver, Stem::Den}, std::nullopt, false},
    };
    // clang-format on
    std::array<CatalogueEntry, kItemCount> byStem;
    // Rows are filed by their own item field, so their order in the table is free. Each stem needs
    // exactly one row: a second would overwrite the first, and a stem with none would keep unset
    // member pointers that bind then reads. The compiler does not check this, since the length of
    // rules is taken from the rows written.
    for (const ItemRules& item : rules) {
      // The Stem enumerators and the objects array expand the same items.def in the same order, so
      // one number serves both. The third item listed there has the value 2, and its objects are
      // at objects[2].
      const auto k = static_cast<std::size_t>(item.item);
      // The braces fill the two bases of CatalogueEntry, ItemObjects and then ItemRules. Both are
      // copied because objects and rules are locals that end with the lambda; the names inside
      // remain valid, as they view string literals.
      byStem[k] = {objects[k], item};
    }
    return byStem;
  }();
  return entries;
}

// The index is not range-checked. It fits because the enumerators count up from 0 and kItemCount
// is counted from the same list, so a Stem cast from some other number must not be passed in.
const CatalogueEntry& Inventory::entry(Stem stem) {
  return catalogue()[static_cast<std::size_t>(stem)];
}

}  // namespace sea
