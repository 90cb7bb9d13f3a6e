/*
 * Drives the file methods of the save VFS directly, with no database connection on top, and checks
 * that a WAL written through it holds the bytes it was given. The steps of a WalCase are applied
 * one by one to the open file and to `expected`, a string that stands for the same file. Reads and
 * sizes are compared along the way, the bytes on disk after the close. The write calls are counted
 * too, since the cases expect a frame header and its page to reach the file in one write.
 */
#include "backends/services/sqlite_save_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "backends/save_store_support.h"

namespace sea::test {
namespace {

// SQLite's WAL: a 32-byte header, then frames of a 24-byte header and a page.
constexpr int kFrameHeader = 24;

// What a step does to a WAL: write `amount` bytes of `fill` at `offset`, read them back, ask
// for the size, sync, or truncate to `offset`.
struct Step {
  // Size and Sync use none of the other fields, Truncate uses `offset` alone, and `fill` matters
  // to Write alone.
  enum Kind { Write, Read, Size, Sync, Truncate } kind;
  sqlite3_int64 offset = 0;
  int amount = 0;
  char fill = 0;
};

Step write(sqlite3_int64 offset, int amount, char fill) {
  return {Step::Write, offset, amount, fill};
}
Step read(sqlite3_int64 offset, int amount) {
  return {Step::Read, offset, amount};
}

struct WalCase {
  const char* name;
  std::vector<Step> steps;
  int writes;            // the write calls the file gets, zeros included
  // A whole number of chunks, unless a truncation was the last thing to set the size.
  std::size_t fileSize;  // what the file is when closed
};

void PrintTo(const WalCase& c, std::ostream* os) {
  *os << c.name;
}

// The first case counts 4 writes: the zeros that make the chunk, the 32-byte WAL header, and one
// for each of the two frames. A frame is joined when the page starts where its header ends, as 32
// + 24 = 56 does; a write at 5000 after that header leaves two separate writes.
const std::vector<WalCase> kWalCases = {
    {"FramesOfACommitAreOneWriteEach",
     {write(0, 32, 'h'),
      {Step::Sync},
      write(32, kFrameHeader, 'a'),
      write(56, 1024, 'A'),
      write(1080, kFrameHeader, 'b'),
      write(1104, 1024, 'B'),
      {Step::Sync}},
     4,
     kWalChunk},
    {"AHeaderRewrittenInPlaceIsReadBack",
     {write(32, kFrameHeader, 'a'),
      write(56, 1024, 'A'),
      write(32, kFrameHeader, 'c'),
      read(32, kFrameHeader),
      read(0, 1080),
      {Step::Sync}},
     3,
     kWalChunk},
    {"AHeaderFollowedByAWriteElsewhereGoesFirst",
     {write(32, kFrameHeader, 'a'), write(5000, 100, 'x'), read(0, 5100)},
     3,
     kWalChunk},
    {"AHeaderCountsInTheSize", {write(32, kFrameHeader, 'a'), {Step::Size}}, 2, kWalChunk},
    {"AHeaderIsWrittenBeforeATruncation",
     {write(0, 200, 'p'), write(32, kFrameHeader, 'a'), {Step::Truncate, 40}, read(0, 40)},
     3,
     40},
    {"ALargePageGoesAfterItsHeader",
     {write(32, kFrameHeader, 'a'), write(56, 8192, 'A'), read(0, 8248), {Step::Sync}},
     3,
     kWalChunk},
    {"AHeaderLeftAtCloseIsWritten",
     {write(0, 56, 'p'), write(56, kFrameHeader, 'a')},
     3,
     kWalChunk},
    {"GrowingPastAChunkAddsTheNext",
     {write(kWalChunk - 100, kFrameHeader, 'a'),
      write(kWalChunk - 76, 1024, 'A'),
      read(kWalChunk - 200, 1124),
      {Step::Size}},
     2,
     2 * kWalChunk},
    {"WritesIntoTheFileDoNotExtendIt",
     {write(0, 32, 'h'),
      write(100, 50, 'q'),
      write(32, kFrameHeader, 'a'),
      write(56, 1024, 'A'),
      {Step::Sync}},
     4,
     kWalChunk},
};

class SaveVfsWalTest : public testing::TestWithParam<WalCase> {};

// Runs the steps through the save VFS and through plain bytes, and compares what each read
// back, the sizes and the file the steps left.
TEST_P(SaveVfsWalTest, LeavesTheBytesSqliteWrote) {
  TempDir dir;
  const fs::path database = dir.path() / "save.db";
  // SQLite's own unix VFS takes the permissions of a new WAL from the database file beside it, so
  // that file exists first.
  writeBytes(database, "");
  const fs::path walPath = suffixed(database, "-wal");
  sqlite3_vfs* vfs = sqlite3_vfs_find(saveVfsName());
  ASSERT_NE(vfs, nullptr);
  // The caller provides szOsFile bytes for the file object. Elements of max_align_t give it a
  // suitable alignment, and the + 1 makes up for the remainder the division drops.
  std::vector<std::max_align_t> memory(vfs->szOsFile / sizeof(std::max_align_t) + 1);
  auto* file = reinterpret_cast<sqlite3_file*>(memory.data());
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_WAL;
  ASSERT_EQ(vfs->xOpen(vfs, walPath.c_str(), file, flags, nullptr), SQLITE_OK);

  // Taken after xOpen, so that the difference covers the steps and the close but not the opening.
  const long writesBefore = writeCalls();
  std::string expected;
  for (const Step& step : GetParam().steps) {
    const auto end = static_cast<std::size_t>(step.offset + step.amount);
    switch (step.kind) {
      case Step::Write: {
        const std::string bytes(step.amount, step.fill);
        EXPECT_EQ(file->pMethods->xWrite(file, bytes.data(), step.amount, step.offset), SQLITE_OK);
        // A write past the end leaves a gap that reads as zeros: 24 bytes at 32 into an empty file
        // make 56 bytes, the first 32 of them zero. The resize must come first, as replace throws
        // when the offset lies beyond the string.
        expected.resize(std::max(expected.size(), end), '\0');
        expected.replace(step.offset, step.amount, bytes);
        break;
      }
      case Step::Read: {
        std::string bytes(step.amount, '?');
        // SQLite reports a read past the end of the file as a short read, so SQLITE_OK also says
        // that the whole range was there.
        EXPECT_EQ(file->pMethods->xRead(file, bytes.data(), step.amount, step.offset), SQLITE_OK);
        EXPECT_EQ(bytes, expected.substr(step.offset, step.amount)) << "read at " << step.offset;
        break;
      }
      case Step::Size: {
        sqlite3_int64 size = 0;
        EXPECT_EQ(file->pMethods->xFileSize(file, &size), SQLITE_OK);
        // The size includes the zeros added in advance, so it is checked as whole chunks that
        // cover the written bytes, not as equal to them.
        EXPECT_EQ(size % kWalChunk, 0) << size;
        EXPECT_GE(static_cast<std::size_t>(size), expected.size());
        break;
      }
      case Step::Sync:
        EXPECT_EQ(file->pMethods->xSync(file, SQLITE_SYNC_NORMAL), SQLITE_OK);
        break;
      case Step::Truncate:
        EXPECT_EQ(file->pMethods->xTruncate(file, step.offset), SQLITE_OK);
        expected.resize(step.offset);
        break;
    }
  }
  // Closing comes before the second count because a header still waiting for its page is written
  // here.
  EXPECT_EQ(file->pMethods->xClose(file), SQLITE_OK);
  const long writesAfter = writeCalls();
  // A negative count means that the system does not count write calls; the bytes are compared all
  // the same.
  if (writesBefore >= 0) {
    EXPECT_EQ(writesAfter - writesBefore, GetParam().writes);
  }

  const std::string onDisk = bytesOf(walPath);
  ASSERT_EQ(onDisk.size(), GetParam().fileSize);
  EXPECT_EQ(onDisk.substr(0, expected.size()), expected);
  EXPECT_EQ(onDisk.find_first_not_of('\0', expected.size()), std::string::npos)
      << "the file goes on with other bytes than zeros after what was written";
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveVfsWalTest, testing::ValuesIn(kWalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sea::test
