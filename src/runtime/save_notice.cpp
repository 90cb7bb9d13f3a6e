/*
 * Watches the save store, keeps one short message about it for the player, and draws that message
 * over a frame. On each frame update() retries waiting writes and picks the state from what the
 * store then reports; at exit closing() and finishClosing() take over, in that order. State
 * changes go through become(), which keeps the state, the text and the journal in step. addTo()
 * only reads the result, and needs the frame's hotspots in place because it looks for a strip
 * clear of them.
 */
#include "runtime/save_notice.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "host/save_store.h"
#include "runtime/event_journal.h"

namespace sea {
namespace {

// The strips the notice may take, in the order it tries them: below the inventory bar, then
// along the top.
constexpr ClipRect kStrips[] = {
    {40, 1836, 1040, 1900},
    {20, 16, 800, 80},
    {40, 1120, 1040, 1184},
};
constexpr float kTextSize = 30;

// What it says, in Japanese ("{}" stands for a number of changes).
constexpr const char* kWaiting = "保存待ち：ほかのゲームが保存ファイルを使用中";
constexpr const char* kFailing = "進行を保存できません";
constexpr const char* kSaved = "進行を保存しました";
constexpr const char* kClosing = "進行を保存しています…";
constexpr const char* kLost = "保存できなかった進行が {} 件あります";

// Why saving fails, as the player is told it, found by a word of the store's own report; a
// report none of them matches gets kFailing alone.
struct FailureReason {
  const char* reportSays;
  const char* notice;
};
constexpr FailureReason kReasons[] = {
    {"full", "進行を保存できません：保存する場所がいっぱいです"},
    {"turned off", "進行を保存できません：ブラウザの保存がオフです"},
    {"another tab", "進行を保存できません：別のタブで遊ばれています"},
    {"readonly", "進行を保存できません：保存ファイルに書き込めません"},
    {"read-only", "進行を保存できません：保存ファイルに書き込めません"},
    {"memory only", "進行を保存できません：保存ファイルを使えません"},
};

// The first matching entry wins and case counts: a report holding both "full" and "memory only"
// gets the notice for "full".
const char* failingNotice(const std::string& report) {
  for (const FailureReason& reason : kReasons) {
    if (report.find(reason.reportSays) != std::string::npos) return reason.notice;
  }
  return kFailing;
}

const char* stateName(SaveNotice::State state) {
  switch (state) {
    case SaveNotice::State::Quiet:
      return "quiet";
    case SaveNotice::State::Waiting:
      return "waiting";
    case SaveNotice::State::Failing:
      return "failing";
    case SaveNotice::State::Saved:
      return "saved";
    case SaveNotice::State::Closing:
      return "closing";
    case SaveNotice::State::Lost:
      return "lost";
  }
  return "";
}

// The strip's colour: amber while changes wait, red while they fail or are lost, green once
// they are saved, the sea's blue while closing.
Color accentOf(SaveNotice::State state) {
  switch (state) {
    case SaveNotice::State::Waiting:
      return {0.96f, 0.69f, 0.15f, 1};
    case SaveNotice::State::Failing:
    case SaveNotice::State::Lost:
      return {0.86f, 0.24f, 0.2f, 1};
    case SaveNotice::State::Saved:
      return {0.3f, 0.72f, 0.38f, 1};
    // Closing takes this blue; Quiet would too, but addTo() returns before asking for its colour.
    default:
      return {0.3f, 0.6f, 0.85f, 1};
  }
}

// Against the area a press reaches the button in, which may be larger than its drawing.
bool overlaps(const ClipRect& strip, const Button& b) {
  return !strip.intersect(b.hit).empty();
}

}  // namespace

const std::vector<std::string>& SaveNotice::texts() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> texts = {kWaiting, kFailing, kSaved, kClosing, kLost};
    for (const FailureReason& reason : kReasons) {
      // "readonly" and "read-only" share one notice, which is listed once: 5 fixed texts and 6
      // reasons give 10 entries.
      if (std::find(texts.begin(), texts.end(), reason.notice) == texts.end())
        texts.emplace_back(reason.notice);
    }
    return texts;
  }();
  return all;
}

// Keeps `said` with its "{}" beside the filled-in text, because addTo() translates the former and
// puts the number in afterwards.
void SaveNotice::become(State state, std::string said, std::string number) {
  std::string text = said;
  if (auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, number);
  // update() calls this on each frame, so an unchanged notice must not reach the journal again. A
  // new number alone counts as a change.
  if (state == state_ && text == text_) return;
  state_ = state;
  said_ = std::move(said);
  number_ = std::move(number);
  text_ = std::move(text);
  journal_.record({{"type", "saveNotice"}, {"state", stateName(state_)}, {"text", text_}});
}

void SaveNotice::update(double now) {
  now_ = now;
  // Without this, changes still pending at exit would turn the notice back to Waiting.
  if (state_ == State::Closing || state_ == State::Lost) return;
  if (store_.pending() > 0) {
    // The first frame that finds changes waiting only sets the timer: seen at 10 s, they are tried
    // at 11 s.
    if (!nextRetry_) nextRetry_ = now + kRetrySeconds;
    if (now >= *nextRetry_) {
      store_.flush(0);
      // Counted from now, so a long gap between frames leads to one try and not a burst of them.
      nextRetry_ = now + kRetrySeconds;
    }
  }
  // Asked again because the flush may have emptied the queue; the next wait then starts with a
  // full second.
  if (store_.pending() == 0) nextRetry_.reset();
  if (store_.pending() > 0) {
    become(State::Waiting, kWaiting);
  } else if (std::string failure = store_.lastFailure(); !failure.empty()) {
    become(State::Failing, failingNotice(failure));
  } else if (state_ == State::Waiting || state_ == State::Failing) {
    // Saved follows only a notice of trouble here, so changes written without delay show nothing.
    savedUntil_ = now + kSavedSeconds;
    become(State::Saved, kSaved);
  } else if (state_ == State::Saved && now >= savedUntil_) {
    become(State::Quiet, "");
  }
}

std::optional<double> SaveNotice::nextChange() const {
  if (state_ == State::Saved) return savedUntil_;
  return nextRetry_;
}

// Writes nothing itself, which leaves room to show the notice before finishClosing() waits for the
// file.
bool SaveNotice::closing() {
  if (store_.pending() == 0) return false;
  become(State::Closing, kClosing);
  return true;
}

void SaveNotice::finishClosing(int waitMs) {
  store_.flush(waitMs);
  if (const std::size_t left = store_.pending()) {
    become(State::Lost, kLost, std::to_string(left));
  } else {
    become(State::Saved, kSaved);
  }
}

void SaveNotice::addTo(FrameDrawData& frame, const Translation& tr) const {
  if (state_ == State::Quiet) return;
  const ClipRect* free = nullptr;
  for (const ClipRect& strip : kStrips) {
    if (std::none_of(frame.hotspots.begin(), frame.hotspots.end(),
                     [&](const Button& b) { return overlaps(strip, b); })) {
      free = &strip;
      break;
    }
  }
  // Only this frame goes without; the state is kept and the next frame looks for a strip again.
  if (!free) return;
  const float w = free->x1 - free->x0, h = free->y1 - free->y0;
  DrawOp back;
  back.kind = DrawOp::Kind::RoundRect;
  back.color = {0.04f, 0.11f, 0.18f, 0.88f};
  back.w = w;
  back.h = h;
  back.radius = h / 2;
  DrawOp mark;
  mark.kind = DrawOp::Kind::Circle;
  mark.color = accentOf(state_);
  mark.x = h / 2;
  mark.y = h / 2;
  mark.radius = h / 5;
  DrawOp words;
  words.kind = DrawOp::Kind::Text;
  words.color = {1, 1, 1, 1};
  words.text = tr(said_);
  // The number goes in after translation, so the lookup sees the text as written and a translation
  // may place "{}" elsewhere.
  if (auto at = words.text.find("{}"); at != std::string::npos) words.text.replace(at, 2, number_);
  words.language = tr.languageOf(said_);
  words.x = h;
  // In a strip 1000 wide and 64 high the words start at 64 and are 904 wide, leaving 32 free at
  // the right end.
  words.w = w - 1.5f * h;
  words.h = h;
  words.size = kTextSize;
  words.align = DrawOp::Align::Center;
  for (DrawOp* op : {&back, &mark, &words}) {
    // The primitive holds a pointer, so the operation moves into the frame first; the local ones
    // are gone once this returns.
    const DrawOp& kept = frame.transientOps.emplace_back(std::move(*op));
    frame.primitives.push_back({&kept, free->x0, free->y0, {1, 1, 1, 1}, kWholeCanvas, true});
  }
}

}  // namespace sea
