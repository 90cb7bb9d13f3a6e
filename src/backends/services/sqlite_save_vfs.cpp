#include "backends/services/sqlite_save_vfs.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>

namespace sea {

namespace {

constexpr const char* kVfsName = "sea-save";

// The header SQLite writes before each page in a WAL.
constexpr int kFrameHeaderSize = 24;
// Pages up to this size reach the file with their header; the saves' pages are 1 or 4 KiB.
constexpr int kMaxJoinedPage = 4096;

const unsigned char kZeros[kWalChunk] = {};

// A WAL file: the default VFS's file, and a frame header not yet written. SQLite allocates
// szOsFile bytes for it; the default VFS's file follows this struct in them.
struct WalFile {
  sqlite3_file base;  // first, so that SQLite's pointer is this struct's
  sqlite3_file* file;
  sqlite3_int64 size;      // how long this connection last knew the file to be
  sqlite3_int64 headerAt;  // where the kept header goes; -1 when none is kept
  unsigned char frame[kFrameHeaderSize + kMaxJoinedPage];
};

constexpr std::size_t kInnerOffset = (sizeof(WalFile) + 7) / 8 * 8;

WalFile* walOf(sqlite3_file* file) {
  return reinterpret_cast<WalFile*>(file);
}

sqlite3_vfs* defaultOf(sqlite3_vfs* vfs) {
  return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// Writes to the file, then extends it with zeros to the end of its chunk when that write made
// it longer than this connection knew it. The zeros are never needed for the file to be right,
// so failing to write them (a full disk) is not SQLite's concern.
int writeThrough(WalFile* wal, const void* data, int amount, sqlite3_int64 offset) {
  sqlite3_file* file = wal->file;
  if (const int rc = file->pMethods->xWrite(file, data, amount, offset); rc != SQLITE_OK) return rc;
  const sqlite3_int64 end = offset + amount;
  if (end <= wal->size) return SQLITE_OK;
  const sqlite3_int64 chunkEnd = (end + kWalChunk - 1) / kWalChunk * kWalChunk;
  const bool extended =
      chunkEnd == end ||
      file->pMethods->xWrite(file, kZeros, static_cast<int>(chunkEnd - end), end) == SQLITE_OK;
  wal->size = extended ? chunkEnd : end;
  return SQLITE_OK;
}

int writeKeptHeader(WalFile* wal) {
  if (wal->headerAt < 0) return SQLITE_OK;
  const sqlite3_int64 at = wal->headerAt;
  wal->headerAt = -1;
  return writeThrough(wal, wal->frame, kFrameHeaderSize, at);
}

int walWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  WalFile* wal = walOf(file);
  const bool pageOfHeader = wal->headerAt >= 0 && offset == wal->headerAt + kFrameHeaderSize;
  if (pageOfHeader && amount <= kMaxJoinedPage) {
    std::memcpy(wal->frame + kFrameHeaderSize, data, amount);
    const sqlite3_int64 at = wal->headerAt;
    wal->headerAt = -1;
    return writeThrough(wal, wal->frame, kFrameHeaderSize + amount, at);
  }
  if (const int rc = writeKeptHeader(wal); rc != SQLITE_OK) return rc;
  if (amount != kFrameHeaderSize) return writeThrough(wal, data, amount, offset);
  std::memcpy(wal->frame, data, amount);
  wal->headerAt = offset;
  return SQLITE_OK;
}

int walTruncate(sqlite3_file* file, sqlite3_int64 size) {
  WalFile* wal = walOf(file);
  if (const int rc = writeKeptHeader(wal); rc != SQLITE_OK) return rc;
  const int rc = wal->file->pMethods->xTruncate(wal->file, size);
  if (rc == SQLITE_OK) wal->size = size;
  return rc;
}

int walFileSize(sqlite3_file* file, sqlite3_int64* size) {
  WalFile* wal = walOf(file);
  if (const int rc = writeKeptHeader(wal); rc != SQLITE_OK) return rc;
  const int rc = wal->file->pMethods->xFileSize(wal->file, size);
  if (rc == SQLITE_OK) wal->size = *size;
  return rc;
}

int walClose(sqlite3_file* file) {
  WalFile* wal = walOf(file);
  const int written = writeKeptHeader(wal);
  const int closed = wal->file->pMethods ? wal->file->pMethods->xClose(wal->file) : SQLITE_OK;
  return written != SQLITE_OK ? written : closed;
}

// A method of the default VFS's file, called on it; with `AfterHeader`, once a header kept back
// is written, so that it finds the file as SQLite left it.
template <auto Method, bool AfterHeader, typename = decltype(Method)>
struct FileCall;
template <auto Method, bool AfterHeader, typename Result, typename... Args>
struct FileCall<Method, AfterHeader, Result (*sqlite3_io_methods::*)(sqlite3_file*, Args...)> {
  static Result call(sqlite3_file* file, Args... args) {
    WalFile* wal = walOf(file);
    if constexpr (AfterHeader) {
      if (const int rc = writeKeptHeader(wal); rc != SQLITE_OK) return rc;
    }
    return (wal->file->pMethods->*Method)(wal->file, args...);
  }
};

// Version 1: SQLite uses shared memory and memory mapping on the database file, never the WAL.
const sqlite3_io_methods kWalMethods = {
    1,
    walClose,
    FileCall<&sqlite3_io_methods::xRead, true>::call,
    walWrite,
    walTruncate,
    FileCall<&sqlite3_io_methods::xSync, true>::call,
    walFileSize,
    FileCall<&sqlite3_io_methods::xLock, false>::call,
    FileCall<&sqlite3_io_methods::xUnlock, false>::call,
    FileCall<&sqlite3_io_methods::xCheckReservedLock, false>::call,
    FileCall<&sqlite3_io_methods::xFileControl, true>::call,
    FileCall<&sqlite3_io_methods::xSectorSize, false>::call,
    FileCall<&sqlite3_io_methods::xDeviceCharacteristics, false>::call,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Every file but a WAL is the default VFS's file itself, in the same memory.
int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
             int* outFlags) {
  sqlite3_vfs* fallback = defaultOf(vfs);
  if ((flags & SQLITE_OPEN_WAL) == 0) return fallback->xOpen(fallback, name, file, flags, outFlags);
  WalFile* wal = walOf(file);
  wal->file = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kInnerOffset);
  wal->size = 0;
  wal->headerAt = -1;
  const int rc = fallback->xOpen(fallback, name, wal->file, flags, outFlags);
  // SQLite closes a file whose methods are set even when opening it failed.
  wal->base.pMethods = rc == SQLITE_OK || wal->file->pMethods ? &kWalMethods : nullptr;
  if (rc == SQLITE_OK && wal->file->pMethods->xFileSize(wal->file, &wal->size) != SQLITE_OK) {
    wal->size = 0;
  }
  return rc;
}

// A method of the default VFS, called on it.
template <auto Method, typename = decltype(Method)>
struct VfsCall;
template <auto Method, typename Result, typename... Args>
struct VfsCall<Method, Result (*sqlite3_vfs::*)(sqlite3_vfs*, Args...)> {
  static Result call(sqlite3_vfs* vfs, Args... args) {
    sqlite3_vfs* fallback = defaultOf(vfs);
    return (fallback->*Method)(fallback, args...);
  }
};

sqlite3_vfs* makeVfs() {
  sqlite3_vfs* fallback = sqlite3_vfs_find(nullptr);
  if (fallback == nullptr) return nullptr;
  static sqlite3_vfs vfs = *fallback;
  vfs.szOsFile = static_cast<int>(kInnerOffset) + fallback->szOsFile;
  vfs.pNext = nullptr;
  vfs.zName = kVfsName;
  vfs.pAppData = fallback;
  vfs.xOpen = openFile;
  vfs.xDelete = VfsCall<&sqlite3_vfs::xDelete>::call;
  vfs.xAccess = VfsCall<&sqlite3_vfs::xAccess>::call;
  vfs.xFullPathname = VfsCall<&sqlite3_vfs::xFullPathname>::call;
  vfs.xDlOpen = VfsCall<&sqlite3_vfs::xDlOpen>::call;
  vfs.xDlError = VfsCall<&sqlite3_vfs::xDlError>::call;
  vfs.xDlSym = VfsCall<&sqlite3_vfs::xDlSym>::call;
  vfs.xDlClose = VfsCall<&sqlite3_vfs::xDlClose>::call;
  vfs.xRandomness = VfsCall<&sqlite3_vfs::xRandomness>::call;
  vfs.xSleep = VfsCall<&sqlite3_vfs::xSleep>::call;
  vfs.xCurrentTime = VfsCall<&sqlite3_vfs::xCurrentTime>::call;
  vfs.xGetLastError = VfsCall<&sqlite3_vfs::xGetLastError>::call;
  if (vfs.iVersion >= 2) vfs.xCurrentTimeInt64 = VfsCall<&sqlite3_vfs::xCurrentTimeInt64>::call;
  if (vfs.iVersion >= 3) {
    vfs.xSetSystemCall = VfsCall<&sqlite3_vfs::xSetSystemCall>::call;
    vfs.xGetSystemCall = VfsCall<&sqlite3_vfs::xGetSystemCall>::call;
    vfs.xNextSystemCall = VfsCall<&sqlite3_vfs::xNextSystemCall>::call;
  }
  return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? &vfs : nullptr;
}

}  // namespace

const char* saveVfsName() {
  static sqlite3_vfs* const vfs = makeVfs();
  return vfs ? vfs->zName : nullptr;
}

}  // namespace sea
