// The whole game played through on the web page: the play-through of
// tests/scenarios/whole_game_test.cpp, with each driver command answered by the page's
// seaDriver in Chromium. tests/web/browser_test.py runs this program with the commands to the
// page on file descriptor 3 and the page's answers on 4; it turns "restart" (the app closed and
// opened again) into a real reload of the page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/play_fixture.h"
#include "support/play_game.h"

namespace sea::test {
namespace {

constexpr int kToPage = 3;
constexpr int kFromPage = 4;

class PageSession : public PlaySession {
 public:
  nlohmann::json cmd(const std::string& line) override {
    std::string out = line + "\n";
    if (::write(kToPage, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
      return unanswered(line);
    std::string answer;
    char c = 0;
    while (::read(kFromPage, &c, 1) == 1 && c != '\n')
      answer += c;
    if (c != '\n') return unanswered(line);
    auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded()) {
      return {{"ok", false}, {"error", "the page answered '" + line + "' with " + answer}};
    }
    return parsed;
  }

 private:
  static nlohmann::json unanswered(const std::string& line) {
    return {{"ok", false},
            {"error",
             "no page answered '" + line + "': run this program from tests/web/browser_test.py"}};
  }
};

class WholeGameOnThePage : public ::testing::Test, public PageSession {};

TEST_F(WholeGameOnThePage, FromTheTitleToTheWayBackAfterTheEnding) {
  playWholeGame(*this);
}

}  // namespace
}  // namespace sea::test
