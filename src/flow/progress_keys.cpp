#include "flow/progress_keys.h"

namespace sea {

const std::array<ProgressKey, 43> kProgressKeys = {{
    {"doesHaveConSta", &Item::doesHaveConSta},     {"doesHaveSaisyo", &Item::doesHaveSaisyo},
    {"doesHaveTape", &Item::doesHaveTape},         {"doesHaveMaki", &Item::doesHaveMaki},
    {"doesHaveMatch", &Item::doesHaveMatch},       {"doesHaveNipa", &Item::doesHaveNipa},
    {"doesHaveNabe", &Item::doesHaveNabe},         {"doesHaveYakan", &Item::doesHaveYakan},
    {"doesHaveMakiOn", &Item::doesHaveMakiOn},     {"doesHaveMatchOn", &Item::doesHaveMatchOn},
    {"doesHaveNabeK", &Item::doesHaveNabeK},       {"doesHaveNabeKOn", &Item::doesHaveNabeKOn},
    {"doesHaveYakanOn", &Item::doesHaveYakanOn},   {"doesHaveYakanWOn", &Item::doesHaveYakanWOn},
    {"doesHaveYakanYOn", &Item::doesHaveYakanYOn}, {"doesHaveHasi", &Item::doesHaveHasi},
    {"doesHaveHasiOn", &Item::doesHaveHasiOn},     {"doesHaveHarp", &Item::doesHaveHarp},
    {"doesHavePenki", &Item::doesHavePenki},       {"doesHavePenkiOn", &Item::doesHavePenkiOn},
    {"doesHaveTuri", &Item::doesHaveTuri},         {"doesHaveTuriOn", &Item::doesHaveTuriOn},
    {"doesHaveTuriFOn", &Item::doesHaveTuriFOn},   {"doesHaveKuzi", &Item::doesHaveKuzi},
    {"doesHaveKuziG", &Item::doesHaveKuziG},       {"doesHaveAnkoOn", &Item::doesHaveAnkoOn},
    {"doesHaveKuu", &Item::doesHaveKuu},           {"doesHaveDriver", &Item::doesHaveDriver},
    {"doesHaveKuziH", &Item::doesHaveKuziH},       {"doesHaveKuziHOn", &Item::doesHaveKuziHOn},
    {"doesHaveSwitch", &Item::doesHaveSwitch},     {"doesHaveDatu", &Item::doesHaveDatu},
    {"doesHaveDatuOn", &Item::doesHaveDatuOn},     {"doesHaveTon", &Item::doesHaveTon},
    {"doesHaveKen", &Item::doesHaveKen},           {"doesHaveKai", &Item::doesHaveKai},
    {"doesHaveKaiOn", &Item::doesHaveKaiOn},       {"doesHaveDen", &Item::doesHaveDen},
    {"doesHaveTai", &Item::doesHaveTai},           {"doesHaveTaiOn", &Item::doesHaveTaiOn},
    {"doesHaveTako", &Item::doesHaveTako},         {"doesHaveTakoOn", &Item::doesHaveTakoOn},
    {"doesHaveDriverOn", &Item::doesHaveDriverOn},
}};

const std::array<ProgressKey, 8> kDerivedFlags = {{
    {"doesHaveYakanW", &Item::doesHaveYakanW},
    {"doesHaveYakanY", &Item::doesHaveYakanY},
    {"doesHaveTuriF", &Item::doesHaveTuriF},
    {"doesHaveAnko", &Item::doesHaveAnko},
    {"doesHaveTonOn", &Item::doesHaveTonOn},
    {"doesHaveKenOn", &Item::doesHaveKenOn},
    {"doesHaveMatchFOn", &Item::doesHaveMatchFOn},
    {"doesHaveDenOn", &Item::doesHaveDenOn},
}};

const std::array<std::string_view, 42> kResetKeys = {
    "doesHaveTape",     "doesHaveMaki",     "doesHaveMatch",    "doesHaveNipa",   "doesHaveNabe",
    "doesHaveYakan",    "doesHaveMakiOn",   "doesHaveMatchOn",  "doesHaveNabeK",  "doesHaveNabeKOn",
    "doesHaveYakanOn",  "doesHaveYakanWOn", "doesHaveYakanYOn", "doesHaveHasi",   "doesHaveHasiOn",
    "doesHaveHarp",     "doesHavePenki",    "doesHavePenkiOn",  "doesHaveTuri",   "doesHaveTuriOn",
    "doesHaveTuriFOn",  "doesHaveKuzi",     "doesHaveKuziG",    "doesHaveAnkoOn", "doesHaveKuu",
    "doesHaveDriver",   "doesHaveKuziH",    "doesHaveSwitch",   "doesHaveDatu",   "doesHaveDatuOn",
    "doesHaveKuziHOn",  "doesHaveTon",      "doesHaveKen",      "doesHaveKai",    "doesHaveKaiOn",
    "doesHaveDen",      "doesHaveTai",      "doesHaveTaiOn",    "doesHaveTako",   "doesHaveTakoOn",
    "doesHaveDriverOn", "doesHaveConSta",
};

std::string loadOperationName(std::string_view key) {
  constexpr std::string_view prefix = "doesHave";
  return "Load" + std::string(key.substr(prefix.size()));
}

void Item::saveFlag(bool Item::*flag) {
  for (const ProgressKey& k : kProgressKeys) {
    if (k.flag == flag) store().save(std::string(k.key), true);
  }
}

void Item::bindProgress(ClassBuilder<Item>& b) {
  for (const ProgressKey& k : kProgressKeys) {
    b.boolean(std::string(k.key), k.flag);
    // Copies a present key back into its flag; an absent key leaves the flag as it is.
    b.opAt(loadOperationName(k.key), [key = std::string(k.key), flag = k.flag](Item& item) {
      if (item.store().exists(key)) item.*flag = item.store().load(key);
    });
  }
  for (const ProgressKey& f : kDerivedFlags)
    b.boolean(std::string(f.key), f.flag);
}

}  // namespace sea
