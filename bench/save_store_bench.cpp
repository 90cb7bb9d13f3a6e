// The cost of a durable save beside the floor set by the disk: one small write and fsync of a
// plain file in the same directory. Runs in a temporary directory under the working directory,
// so that it measures the disk the build lives on rather than a memory-backed /tmp.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backends/services/sqlite_save_store.h"

namespace {

namespace fs = std::filesystem;

class CountingLog final : public sea::Log {
 public:
  void info(std::string_view) override {}
  void warning(std::string_view) override { ++warnings; }

  int warnings = 0;
};

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::current_path() / "save-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A store that fell back to memory or logged a failure would report meaningless numbers.
bool usable(benchmark::State& state, const BenchDir& dir, const sea::SqliteSaveStore* store,
            const CountingLog& log) {
  if (dir.path().empty()) {
    state.SkipWithError("cannot create a directory under the working directory");
    return false;
  }
  if (store != nullptr && (!store->durable() || log.warnings > 0)) {
    state.SkipWithError("the save store logged a warning");
    return false;
  }
  return true;
}

void BM_DurableSave(benchmark::State& state) {
  BenchDir dir;
  CountingLog log;
  auto store = sea::SqliteSaveStore::open(dir.path() / "save.db", log);
  if (!usable(state, dir, store.get(), log)) return;
  bool value = false;
  for (auto _ : state) {
    value = !value;
    store->save("bench.toggle", value);
  }
  usable(state, dir, store.get(), log);
}
BENCHMARK(BM_DurableSave)->UseRealTime();

// How long a save holds the frame while another copy of the game holds the file's write lock:
// it waits a few milliseconds, then keeps the change for later.
void BM_SaveWhileTheFileIsLocked(benchmark::State& state) {
  BenchDir dir;
  CountingLog log;
  auto store = sea::SqliteSaveStore::open(dir.path() / "save.db", log);
  if (!usable(state, dir, store.get(), log)) return;
  sqlite3* other = nullptr;
  sqlite3_open((dir.path() / "save.db").c_str(), &other);
  if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot take the write lock");
  } else {
    bool value = false;
    for (auto _ : state) {
      value = !value;
      store->save("bench.toggle", value);
    }
    if (store->lastFailure().empty()) state.SkipWithError("a save got through the lock");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(other);
}
BENCHMARK(BM_SaveWhileTheFileIsLocked)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawWriteAndFsync(benchmark::State& state) {
  BenchDir dir;
  if (!usable(state, dir, nullptr, CountingLog())) return;
  const int fd = ::open((dir.path() / "raw.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create the raw file");
    return;
  }
  char record[16] = "bench.toggle=0";
  for (auto _ : state) {
    record[13] = record[13] == '0' ? '1' : '0';
    if (pwrite(fd, record, sizeof record, 0) != static_cast<ssize_t>(sizeof record) ||
        fsync(fd) != 0) {
      state.SkipWithError("write or fsync failed");
      break;
    }
  }
  close(fd);
}
BENCHMARK(BM_RawWriteAndFsync)->UseRealTime();

// Durable saves and the floor side by side: one save, then one raw write and fsync of a small
// file in the same directory, so that both meet the same disk at the same moment.
class SideBySide {
 public:
  explicit SideBySide(const fs::path& dir)
      : fd_(::open((dir / "raw.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
  ~SideBySide() {
    if (fd_ >= 0) close(fd_);
  }
  SideBySide(const SideBySide&) = delete;
  SideBySide& operator=(const SideBySide&) = delete;

  bool opened() const { return fd_ >= 0; }

  // Times one save of `value` and one raw write; false when the raw write failed.
  bool time(sea::SqliteSaveStore& store, bool value) {
    const auto start = Clock::now();
    store.save("bench.toggle", value);
    const auto saved = Clock::now();
    record_[13] = value ? '1' : '0';
    if (pwrite(fd_, record_, sizeof record_, 0) != static_cast<ssize_t>(sizeof record_) ||
        fsync(fd_) != 0) {
      return false;
    }
    const auto written = Clock::now();
    saves_.push_back(std::chrono::duration<double, std::micro>(saved - start).count());
    raws_.push_back(std::chrono::duration<double, std::micro>(written - saved).count());
    return true;
  }

  // The medians and their ratio.
  void report(benchmark::State& state) {
    const double save = median(saves_), raw = median(raws_);
    state.counters["save_us"] = save;
    state.counters["fsync_us"] = raw;
    state.counters["save_per_fsync"] = raw > 0 ? save / raw : 0;
  }

 private:
  using Clock = std::chrono::steady_clock;

  static double median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  }

  int fd_;
  char record_[16] = "bench.toggle=0";
  std::vector<double> saves_, raws_;
};

// One save beside the floor per iteration, all on one store.
void SaveBesideRawFsync(benchmark::State& state) {
  BenchDir dir;
  CountingLog log;
  auto store = sea::SqliteSaveStore::open(dir.path() / "save.db", log);
  if (!usable(state, dir, store.get(), log)) return;
  SideBySide pair(dir.path());
  if (!pair.opened()) {
    state.SkipWithError("cannot create the raw file");
    return;
  }
  bool value = false;
  for (auto _ : state) {
    value = !value;
    if (!pair.time(*store, value)) {
      state.SkipWithError("write or fsync failed");
      break;
    }
  }
  usable(state, dir, store.get(), log);
  pair.report(state);
}
BENCHMARK(SaveBesideRawFsync)->Iterations(3000);

// The same pair as a player meets it: one game per iteration, opening the file the last one
// closed and saving a few dozen times, so that every game's saves start a WAL of their own.
void SessionSavesBesideRawFsync(benchmark::State& state) {
  constexpr int kSavesPerGame = 100;
  BenchDir dir;
  if (!usable(state, dir, nullptr, CountingLog())) return;
  SideBySide pair(dir.path());
  if (!pair.opened()) {
    state.SkipWithError("cannot create the raw file");
    return;
  }
  for (auto _ : state) {
    CountingLog log;
    auto store = sea::SqliteSaveStore::open(dir.path() / "save.db", log);
    if (!usable(state, dir, store.get(), log)) return;
    for (int i = 0; i < kSavesPerGame; ++i) {
      if (!pair.time(*store, i % 2 == 0)) {
        state.SkipWithError("write or fsync failed");
        return;
      }
    }
    if (!usable(state, dir, store.get(), log)) return;
  }
  pair.report(state);
}
BENCHMARK(SessionSavesBesideRawFsync)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  BenchDir dir;
  CountingLog log;
  auto store = sea::SqliteSaveStore::open(dir.path() / "save.db", log);
  if (!usable(state, dir, store.get(), log)) return;
  for (int i = 0; i < 200; ++i)
    store->save("bench.key." + std::to_string(i), i % 2 == 0);
  const std::string key = "bench.key.100";
  for (auto _ : state)
    benchmark::DoNotOptimize(store->load(key));
  usable(state, dir, store.get(), log);
}
BENCHMARK(BM_Load);

}  // namespace
