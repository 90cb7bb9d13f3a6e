/*
 * Keeps the player's settings as text values by name, drawn from one table that also decides which
 * names exist. A Settings object starts from the table's fallbacks, lays the stored values over
 * them, and then hands the whole set to the store on each real change.
 */
#include "runtime/settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "runtime/key_input.h"

namespace sea {

const std::vector<SettingSpec>& settingSpecs() {
  static const std::vector<SettingSpec> specs = [] {
    std::vector<SettingSpec> out = {
        {"musicVolume", "", "BGMVol", "SoundOption.SetBGM"},
        {"effectsVolume", "", "SEVol", "SoundOption.SetSE"},
        {"textSize", "", "TextSize", "SoundOption.SetTextSize"},
        {"language", "", "Language", ""},
    };
    for (KeyAction action : allActions())
      out.push_back({KeyBindings::settingName(action), KeyBindings::defaultKeys(action), "", ""});
    return out;
  }();
  return specs;
}

float minimumTextSize(int size) {
  constexpr std::array<float, kTextSizes> kSizes{0, 52, 60};
  // Sizes outside the table are clamped to its ends, so -1 gives 0 and 7 gives 60.
  return kSizes[static_cast<std::size_t>(std::clamp(size, 0, kTextSizes - 1))];
}

namespace {

const SettingSpec* settingNamed(std::string_view name) {
  const auto& specs = settingSpecs();
  auto it = std::find_if(specs.begin(), specs.end(), [&](const auto& s) { return s.name == name; });
  return it == specs.end() ? nullptr : &*it;
}

}  // namespace

Settings::Settings(SettingsStore* store) : store_(store) {
  for (const SettingSpec& s : settingSpecs())
    values_[s.name] = s.fallback;
  if (!store_) return;
  for (auto& [name, value] : store_->load()) {
    // A stored name that the table lacks is dropped here, and so is absent from the next save.
    if (settingNamed(name)) values_[name] = value;
  }
}

std::string Settings::get(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

float Settings::number(std::string_view name) const {
  std::string text = get(name);
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // strtof reads a leading number, so "2x" gives 2, while "", "abc" and "inf" give 0.
  return end == text.c_str() || !std::isfinite(v) ? 0 : v;
}

void Settings::set(std::string_view name, std::string value) {
  auto it = values_.find(name);
  if (it == values_.end() || it->second == value) return;
  it->second = std::move(value);
  if (store_) store_->save({values_.begin(), values_.end()});
}

const SettingSpec* Settings::forMixerParameter(std::string_view parameter) {
  const auto& specs = settingSpecs();
  auto it = std::find_if(specs.begin(), specs.end(), [&](const auto& s) {
    // Without the check for empty, an empty parameter would match "language", which has no mixer
    // parameter.
    return !parameter.empty() && s.mixerParameter == parameter;
  });
  return it == specs.end() ? nullptr : &*it;
}

}  // namespace sea
