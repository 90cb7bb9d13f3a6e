#pragma once

namespace sea {

// How much a WAL grows by at a time.
constexpr int kWalChunk = 64 * 1024;

// The name of the SQLite VFS that save files are opened with, registered on the first call;
// null if it could not be, and then SQLite's default serves. It is the default VFS except in
// how a WAL file meets the disk, so that a save costs one write, into blocks the file already
// has, and one sync:
// - A frame's header reaches the file with the page after it, in one write. The header is kept
//   back only until the next call on the file, so the bytes, their order and every sync stay
//   SQLite's own.
// - A WAL that grows is extended with zeros to the next multiple of kWalChunk. A sync after a
//   write that grows a file must also write the file's new size; one after a write into blocks
//   the file has need not. SQLite reads past its last frame only to find where the frames end,
//   and zeros are no frame, as the stale frames after a checkpoint are none.
//
// Only for connections that sync the WAL at every commit (synchronous=FULL or EXTRA): a commit
// may end with a rewritten frame header, which reaches the file with that sync.
const char* saveVfsName();

}  // namespace sea
