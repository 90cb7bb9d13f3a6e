/*
 * Drives SaveNotice, which tells the player how saving is going, against a store whose faults the
 * test switches on and off. A change to FlakyStore sets its failure text and its count of waiting
 * changes; update(now) then reads these, may call flush, and moves the notice's state, which is
 * also reported to the event journal. Time is just the number handed to update, so no test sleeps.
 * Leaving the game takes its own path: closing() first, then finishClosing() with a time limit.
 */
#include "runtime/save_notice.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/save_store.h"
#include "runtime/event_journal.h"

namespace sea {
namespace {

using State = SaveNotice::State;

// A store whose file another copy of the game may hold, and whose writes may fail.
class FlakyStore final : public SaveStore {
 public:
  void save(const std::string&, bool) override { change(); }
  bool load(const std::string&) override { return false; }
  bool exists(const std::string&) override { return false; }
  void remove(const std::string&) override { change(); }
  std::string lastFailure() const override { return failure; }
  std::size_t pending() const override { return waiting; }
  // The wait is recorded, not served. A locked store keeps its changes waiting; otherwise all of
  // them go through at once and the failure text is cleared, whatever `broken` holds.
  void flush(int waitMs) override {
    flushes.push_back(waitMs);
    if (locked || waiting == 0) return;
    waiting = 0;
    failure.clear();
  }

  // A locked store queues the change and reports "locked". An unlocked one queues nothing: the
  // change fails with the text in `broken` or, when that is empty, succeeds and clears the last
  // failure.
  void change() {
    failure = locked ? "locked" : broken;
    if (locked) ++waiting;
  }

  bool locked = false;
  std::string broken;  // why a write fails, when it does
  std::size_t waiting = 0;
  std::string failure;
  std::vector<int> flushes;
};

class SaveNoticeTest : public testing::Test {
 protected:
  SaveNoticeTest() { journal.enable(); }

  // The states the journal reported since the last call.
  std::vector<std::string> reported() {
    std::vector<std::string> states;
    for (const auto& e : journal.take()) {
      if (e["type"] == "saveNotice") states.push_back(e["state"]);
    }
    return states;
  }

  FlakyStore store;
  EventJournal journal;
  // Must stay declared after the store and the journal, since members are initialised in
  // declaration order and it is built from both.
  SaveNotice notice{store, journal};
};

TEST_F(SaveNoticeTest, SaysChangesWaitRetriesEachSecondAndBrieflySaysWhenTheyAreSaved) {
  notice.update(0);
  EXPECT_EQ(notice.state(), State::Quiet);
  store.locked = true;
  store.save("doesHaveTape", true);
  // The retry clock starts when the wait is first seen: 0.5 + 1 = 1.5, so 1.0 is too early, and
  // after the failed try at 1.5 the next one is due at 2.5.
  notice.update(0.5);
  EXPECT_EQ(notice.state(), State::Waiting);
  EXPECT_NE(notice.text(), "");
  EXPECT_EQ(notice.nextChange(), 1.5) << "a window asleep wakes to try again";
  notice.update(1.0);
  EXPECT_TRUE(store.flushes.empty());
  notice.update(1.5);
  EXPECT_EQ(store.flushes, std::vector<int>{0}) << "a retry never holds up a frame";
  store.locked = false;
  // The lock is gone, but the notice learns this only by trying, which it does not do before 2.5.
  notice.update(2.0);
  EXPECT_EQ(notice.state(), State::Waiting);
  notice.update(2.5);
  EXPECT_EQ(notice.state(), State::Saved);
  EXPECT_EQ(notice.nextChange(), 2.5 + SaveNotice::kSavedSeconds);
  notice.update(2.5 + SaveNotice::kSavedSeconds);
  EXPECT_EQ(notice.state(), State::Quiet);
  EXPECT_EQ(notice.nextChange(), std::nullopt);
  EXPECT_EQ(reported(), (std::vector<std::string>{"waiting", "saved", "quiet"}));
}

TEST_F(SaveNoticeTest, StaysWhileWritesFailAndGoesOnceOneReachesTheDisk) {
  store.broken = "disk I/O error";
  // The write fails outright and is not queued, so pending() stays 0 and only lastFailure() tells
  // of it.
  store.save("doesHaveTape", true);
  notice.update(0);
  EXPECT_EQ(notice.state(), State::Failing);
  notice.update(100);
  EXPECT_EQ(notice.state(), State::Failing);
  EXPECT_TRUE(store.flushes.empty()) << "nothing waits, so nothing is tried again";
  store.broken.clear();
  store.save("doesHaveMaki", true);
  notice.update(101);
  EXPECT_EQ(notice.state(), State::Saved);
  EXPECT_EQ(reported(), (std::vector<std::string>{"failing", "saved"}));
}

// The player is told why, in words of their own, by what the store reports.
TEST_F(SaveNoticeTest, SaysWhySavingFails) {
  const std::pair<const char*, const char*> cases[] = {
      {"storage full", "進行を保存できません：保存する場所がいっぱいです"},
      {"database or disk is full", "進行を保存できません：保存する場所がいっぱいです"},
      {"storage turned off", "進行を保存できません：ブラウザの保存がオフです"},
      {"the game is open in another tab: this tab no longer saves",
       "進行を保存できません：別のタブで遊ばれています"},
      {"attempt to write a readonly database",
       "進行を保存できません：保存ファイルに書き込めません"},
      {"kept in memory only: /x/save.db could not be used",
       "進行を保存できません：保存ファイルを使えません"},
      {"disk I/O error", "進行を保存できません"},
  };
  // One notice runs through all the cases with the clock standing at 0, so the text has to follow
  // the store's report even while the state stays Failing. The last report gets the general
  // sentence, with no reason added.
  for (const auto& [report, said] : cases) {
    store.broken = report;
    store.save("doesHaveTape", true);
    notice.update(0);
    EXPECT_EQ(notice.state(), State::Failing) << report;
    EXPECT_EQ(notice.text(), said) << report;
  }
}

TEST_F(SaveNoticeTest, AtExitSaysWhatItWritesAndHowManyChangesAreLost) {
  EXPECT_FALSE(notice.closing()) << "nothing waits";
  store.locked = true;
  store.save("doesHaveTape", true);
  store.save("doesHaveMaki", true);
  ASSERT_TRUE(notice.closing());
  EXPECT_EQ(notice.state(), State::Closing);
  // closing() announced the write without trying it: this flush is the only one on record. The
  // store is still locked, so both changes count as lost.
  notice.finishClosing(2000);
  EXPECT_EQ(store.flushes, std::vector<int>{2000});
  EXPECT_EQ(notice.state(), State::Lost);
  EXPECT_NE(notice.text().find("2 件"), std::string::npos) << notice.text();
  notice.update(10);
  EXPECT_EQ(notice.state(), State::Lost) << "a frame after does not hide it";

  store.locked = false;
  // The first notice stays at Lost, so a fresh one closes over the same store, where the two
  // changes still wait.
  SaveNotice again(store, journal);
  ASSERT_TRUE(again.closing());
  again.finishClosing(2000);
  EXPECT_EQ(again.state(), State::Saved);
}

// The strips the notice may take: below the inventory bar, along the top, across the middle.
TEST_F(SaveNoticeTest, TakesAStripWhereNothingCanBePressed) {
  store.broken = "attempt to write a readonly database";
  store.save("doesHaveTape", true);
  notice.update(0);
  // The strips start at 1836, 16 and 1120, tried in that order. The first button spans 1850 to
  // 1910 and blocks the bottom one. The small button is drawn from 1770 to 1830, clear of 1836,
  // but its hit area ends at 1861, so it blocks that strip as well.
  const struct {
    const char* what;
    std::vector<Button> hotspots;
    std::optional<float> top;  // of the strip taken; none for none
  } cases[] = {
      {"nothing to press", {}, 1836},
      {"a button in the bottom strip", {{nullptr, 500, 1850, 100, 60}}, 16},
      {"a small button above the bottom strip whose enlarged hit area reaches into it",
       {{nullptr, 500, 1770, 60, 60, {470, 1739, 591, 1861}}},
       16},
      {"buttons at the bottom and the top",
       {{nullptr, 500, 1850, 100, 60}, {nullptr, 0, 0, 100, 100}},
       1120},
      {"buttons in every strip",
       {{nullptr, 500, 1850, 100, 60}, {nullptr, 0, 0, 100, 100}, {nullptr, 0, 1000, 1080, 400}},
       std::nullopt},
  };
  for (const auto& c : cases) {
    FrameDrawData frame;
    frame.hotspots = c.hotspots;
    notice.addTo(frame, Translation{});
    if (!c.top) {
      EXPECT_TRUE(frame.primitives.empty()) << c.what;
      continue;
    }
    ASSERT_FALSE(frame.primitives.empty()) << c.what;
    bool text = false;
    for (const FramePrimitive& p : frame.primitives) {
      EXPECT_TRUE(p.transient);
      EXPECT_EQ(p.y, *c.top) << c.what;
      text = text || (p.op->kind == DrawOp::Kind::Text && p.op->text == notice.text());
      for (const Button& b : c.hotspots) {
        // An operation's offset is relative to its primitive, so the two are summed. Boxes are
        // apart when one ends at or before the other's start on either axis; edges may touch.
        const float x0 = p.x + p.op->x, y0 = p.y + p.op->y;
        const bool apart = x0 + p.op->w <= b.hit.x0 || b.hit.x1 <= x0 || y0 + p.op->h <= b.hit.y0 ||
                           b.hit.y1 <= y0;
        EXPECT_TRUE(apart) << c.what;
      }
    }
    EXPECT_TRUE(text) << c.what;
  }
}

// The notice's text as a frame shows it through a translation, and the language it is drawn in.
std::pair<std::string, Language> shownText(const SaveNotice& notice, const Translation& tr) {
  FrameDrawData frame;
  notice.addTo(frame, tr);
  for (const FramePrimitive& p : frame.primitives) {
    if (p.op->kind == DrawOp::Kind::Text) return {p.op->text, p.op->language};
  }
  return {};
}

TEST_F(SaveNoticeTest, ShowsItsTextInTheLanguageOfTheTranslationWithItsNumber) {
  std::string error;
  auto english = Catalogue::parse(
      "msgid \"保存できなかった進行が {} 件あります\"\n"
      "msgstr \"{} changes could not be saved\"\n",
      "en.po", error);
  ASSERT_TRUE(english) << error;
  store.locked = true;
  store.save("doesHaveTape", true);
  store.save("doesHaveMaki", true);
  store.save("doesHaveDen", true);
  ASSERT_TRUE(notice.closing());
  const Translation inEnglish(&*english, Language::English);
  // Without a translation it stays Japanese.
  EXPECT_EQ(shownText(notice, inEnglish),
            std::pair(std::string("進行を保存しています…"), Language::Japanese));
  // The store is still locked, so all three changes are lost. The catalogue is keyed by the
  // sentence with its {} in place, so the lookup has to come before the number is filled in.
  notice.finishClosing(0);
  EXPECT_EQ(shownText(notice, inEnglish),
            std::pair(std::string("3 changes could not be saved"), Language::English));
  EXPECT_EQ(shownText(notice, Translation(&*english, Language::Japanese)),
            std::pair(std::string("保存できなかった進行が 3 件あります"), Language::Japanese));
  EXPECT_EQ(notice.text(), "保存できなかった進行が 3 件あります") << "the journal's text";
}

}  // namespace
}  // namespace sea
