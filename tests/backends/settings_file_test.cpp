/*
 * Runs the settings file on a real folder under the system's temporary directory. Values go in
 * through Settings, reach the disk through SettingsFile, and are read back by a second pair built
 * on the same path, which stands for the next run of the game. Warnings from the store are
 * collected in the fixture, so a test can tell a reported problem from a silent one. The last two
 * tests need no file: they check the choice of path and the key names.
 */
#include "backends/services/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/key_input.h"
#include "runtime/settings.h"

namespace sea {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests running side by side out of each other's folder.
  // Removing it first clears what a killed run with the same id may have left.
  SettingsFileTest() {
    dir_ = fs::temp_directory_path() /
           ("sea-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  ~SettingsFileTest() override { fs::remove_all(dir_); }
  fs::path path() const { return dir_ / "sea-escape" / "settings.conf"; }
  // The callback holds this fixture, so a store made here must not outlive it.
  SettingsFile file() {
    return SettingsFile(path(), [this](const std::string& m) { warnings_.push_back(m); });
  }
  std::string contents() const {
    std::ifstream in(path());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::vector<std::string> warnings_;
};

TEST_F(SettingsFileTest, ChangesAreWrittenAtOnceAndReadBackByTheNextRun) {
  {
    SettingsFile store = file();
    Settings settings(&store);
    EXPECT_EQ(settings.get("musicVolume"), "") << "as the scene has it until changed";
    settings.set("musicVolume", "-16");
    settings.set("keys.press", "Z,Enter");
    // Read while the store is still open: this shows that set itself writes, not the store's
    // destructor.
    EXPECT_NE(contents().find("musicVolume = -16\n"), std::string::npos) << contents();
  }
  SettingsFile store = file();
  Settings again(&store);
  EXPECT_EQ(again.number("musicVolume"), -16);
  KeyBindings keys(&again);
  EXPECT_EQ(keys.forKey("Z"), KeyAction::Press);
  EXPECT_EQ(keys.forKey("Enter"), KeyAction::Press);
  EXPECT_EQ(keys.forKey("Space"), std::nullopt) << "the player's keys replace the defaults";
  EXPECT_EQ(keys.forKey("Tab"), KeyAction::Next) << "the other actions keep theirs";
  EXPECT_TRUE(warnings_.empty());
  EXPECT_FALSE(fs::exists(path().string() + ".new")) << "the temporary file is renamed over";
}

TEST_F(SettingsFileTest, ABrokenLineIsReportedWhereItIsAndAnUnknownNameIsLeftOut) {
  fs::create_directories(path().parent_path());
  std::ofstream(path()) << "# a comment\n"
                        << "effectsVolume = -40\n"
                        << "this line has no value\n"
                        << "brightness = 3\n";
  SettingsFile store = file();
  Settings settings(&store);
  EXPECT_EQ(settings.number("effectsVolume"), -40);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("settings.conf:3"), std::string::npos) << warnings_[0];
  EXPECT_EQ(settings.get("brightness"), "");
  EXPECT_EQ(settings.values().count("brightness"), 0u);
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenIsReportedAndTheSettingsGoOn) {
  fs::create_directories(path());  // a folder where the file should be: rename fails
  SettingsFile store = file();
  Settings settings(&store);
  settings.set("textSize", "2");
  // The failed write costs only the copy on disk; the value stays in memory for this run.
  EXPECT_EQ(settings.get("textSize"), "2");
  EXPECT_FALSE(warnings_.empty());
}

TEST(SettingsPath, FollowsXdgConfigHomeWhenItIsAnAbsolutePath) {
  EXPECT_EQ(defaultSettingsPath("/cfg", "/home/p"), fs::path("/cfg/sea-escape/settings.conf"));
  EXPECT_EQ(defaultSettingsPath("relative", "/home/p"),
            fs::path("/home/p/.config/sea-escape/settings.conf"));
  EXPECT_EQ(defaultSettingsPath(nullptr, "/home/p"),
            fs::path("/home/p/.config/sea-escape/settings.conf"));
}

TEST(KeyNames, ASettingsKeyThatIsNoKeyIsLeftOutAndTheRestBound) {
  Settings settings;
  // One bad name must not spoil the list: Return is no name known here, yet F12 and N after it are
  // bound.
  settings.set("keys.next", "Return,F12,N");
  KeyBindings keys(&settings);
  EXPECT_EQ(keys.forKey("Return"), std::nullopt);
  EXPECT_EQ(keys.forKey("F12"), KeyAction::Next);
  EXPECT_EQ(keys.forKey("N"), KeyAction::Next);
  EXPECT_FALSE(isKeyName("F13"));
  EXPECT_TRUE(isPadButton("dpleft"));
  EXPECT_FALSE(isPadButton("trigger"));
}

}  // namespace
}  // namespace sea
