#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sea {

// Where the player's settings are kept between runs: a file of their own on the desktop, a
// storage key of their own in the browser; never among the progress keys, so erasing the
// progress leaves them.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::map<std::string, std::string> load() = 0;
  virtual void save(const std::map<std::string, std::string>& values) = 0;
};

// One setting: its name, its value until the player changes it (empty: as the scene has it),
// and, for a setting the scene controls with a slider, the mixer parameter the slider's
// operation sets and that slider's operation.
struct SettingSpec {
  std::string name;
  std::string fallback;
  std::string mixerParameter;
  std::string sliderCall;
};

// Every setting there is. A new one is one entry of this table.
const std::vector<SettingSpec>& settingSpecs();

// The text size the setting "textSize" names (0 as the scene draws it, 1 large, 2 larger), as
// the least pixel size the texts the player reads are drawn at (labels and body texts): 19 and
// 22 CSS px on a phone 390 wide, where the hints are drawn at 16. A text drawn larger already stays
// as it is.
float minimumTextSize(int size);
inline constexpr int kTextSizes = 3;

// The settings of this player, read once from the store and written back on each change.
// Without a store they live as long as the app.
class Settings {
 public:
  explicit Settings(SettingsStore* store = nullptr);
  std::string get(std::string_view name) const;
  // The value as a number; 0 when it is none.
  float number(std::string_view name) const;
  // An unknown name is ignored: a setting only exists in the table.
  void set(std::string_view name, std::string value);
  // The setting that a mixer parameter carries, or null.
  static const SettingSpec* forMixerParameter(std::string_view parameter);
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  SettingsStore* store_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace sea
