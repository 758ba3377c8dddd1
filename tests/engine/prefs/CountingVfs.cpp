/*
 * Puts a counting layer between SQLite and its default file layer. The constructor remembers the
 * default, clears the tallies and registers its own table of functions as the new default; from
 * then on Open wraps each file, and the wrapped calls update the tallies and pass the work on to
 * the real file. The tallies live in one process-wide object behind a mutex, because SQLite calls
 * plain functions that carry no pointer to the test's object. So one CountingVfs may live at a
 * time, it must exist before the connections it is to count, and those must close before it is
 * destroyed.
 */
#include "tests/engine/prefs/CountingVfs.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace prefstest {
namespace {

// The mutex guards the tallies. The forwarding functions read `real` without it, which works
// because the constructor sets it before any connection can come through this layer.
struct Counters {
    std::mutex mutex;
    sqlite3_vfs* real = nullptr;
    int sleeps = 0;
    // Nodes stay put, so open files keep a pointer to theirs.
    std::map<std::string, CountingVfs::FileCounts> files;
};

Counters& State() {
    static Counters counters;
    return counters;
}

// The file SQLite sees: our methods, then the real file in the same allocation.
struct CountingFile {
    // Has to stay the first member: SQLite holds a pointer to this part, and Of turns that pointer
    // back into the whole struct.
    sqlite3_file base;
    // Null when the open failed or the file has no name; such files are forwarded but not counted.
    CountingVfs::FileCounts* counts;
    // The real file starts right behind this struct, in the extra room that szOsFile asks SQLite
    // to allocate.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// With 8-byte pointers the struct is 8 + 8 = 16 bytes, a multiple of a 16-byte maximum alignment.
// A new member could break that and misplace the real file.
static_assert(sizeof(CountingFile) % alignof(std::max_align_t) == 0,
              "the real file must start aligned");

CountingFile* Of(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file);
}
const sqlite3_io_methods* Real(sqlite3_file* file) {
    return Of(file)->real()->pMethods;
}

// Runs `change` with the mutex held, so the callback must not call anything that locks it again.
// The counts pointer is tested without the lock because it is set once, while the file is being
// opened.
template <class F>
void Count(sqlite3_file* file, F change) {
    if (CountingVfs::FileCounts* counts = Of(file)->counts) {
        std::lock_guard lock(State().mutex);
        change(*counts);
    }
}

int Close(sqlite3_file* file) {
    return Real(file)->xClose(Of(file)->real());
}
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return Real(file)->xRead(Of(file)->real(), data, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // Counted before the real write runs, so a write that fails is included too.
    Count(file, [](CountingVfs::FileCounts& c) {
        ++c.writes;
        ++c.writesSinceSync;
    });
    return Real(file)->xWrite(Of(file)->real(), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // A truncation also changes the file and needs a sync to last, so it raises writesSinceSync
    // but not writes.
    Count(file, [](CountingVfs::FileCounts& c) { ++c.writesSinceSync; });
    return Real(file)->xTruncate(Of(file)->real(), size);
}
int Sync(sqlite3_file* file, int flags) {
    // The order is the reverse of Write: the sync runs first, and only a success clears the
    // unsynced count. After a failed sync the earlier writes still show as unsynced.
    int code = Real(file)->xSync(Of(file)->real(), flags);
    if (code == SQLITE_OK) {
        Count(file, [](CountingVfs::FileCounts& c) {
            ++c.syncs;
            c.writesSinceSync = 0;
        });
    }
    return code;
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->xFileSize(Of(file)->real(), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->xLock(Of(file)->real(), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->xUnlock(Of(file)->real(), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->xCheckReservedLock(Of(file)->real(), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->xFileControl(Of(file)->real(), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->xSectorSize(Of(file)->real());
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->xDeviceCharacteristics(Of(file)->real());
}
// The four shared-memory calls serve the index of SQLite's write-ahead log. What goes through that
// memory is not counted as a write.
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Real(file)->xShmMap(Of(file)->real(), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->xShmLock(Of(file)->real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->xShmBarrier(Of(file)->real());
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->xShmUnmap(Of(file)->real(), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->xFetch(Of(file)->real(), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->xUnfetch(Of(file)->real(), offset, page);
}

// The entries are matched by position, so their order must follow sqlite3_io_methods. Version 3
// tells SQLite that the shared-memory calls and Fetch and Unfetch exist, which requires the real
// file to provide them as well.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// Both own fields are cleared first because SQLite looks at pMethods after a failed open: null
// means there is nothing to close. The real layer gets its own vfs pointer, not ours, since it may
// read its private data from it.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    CountingFile* counting = Of(file);
    counting->base.pMethods = nullptr;
    counting->counts = nullptr;
    sqlite3_vfs* real = State().real;
    int code = real->xOpen(real, name, counting->real(), flags, outFlags);
    if (counting->real()->pMethods) {
        // Set even on failure: SQLite then still calls xClose.
        counting->base.pMethods = &kMethods;
    }
    // SQLite passes a null name for temporary files, which have no path to count under. A path
    // opened a second time finds its old entry and goes on adding to it; a database and its "-wal"
    // file have different names and so separate entries.
    if (code == SQLITE_OK && name) {
        std::lock_guard lock(State().mutex);
        counting->counts = &State().files[name];
    }
    return code;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return State().real->xDelete(State().real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return State().real->xAccess(State().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return State().real->xFullPathname(State().real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return State().real->xDlOpen(State().real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    State().real->xDlError(State().real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return State().real->xDlSym(State().real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    State().real->xDlClose(State().real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return State().real->xRandomness(State().real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    {
        // The lock ends before the real sleep, so other threads can go on counting while this one
        // waits.
        std::lock_guard lock(State().mutex);
        ++State().sleeps;
    }
    return State().real->xSleep(State().real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return State().real->xCurrentTime(State().real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return State().real->xGetLastError(State().real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return State().real->xCurrentTimeInt64(State().real, out);
}

}  // namespace

CountingVfs::CountingVfs() {
    Counters& state = State();
    {
        std::lock_guard lock(state.mutex);
        // The default has to be looked up before this layer is registered, or the lookup would
        // return this layer and every call would forward to itself.
        state.real = sqlite3_vfs_find(nullptr);
        state.sleeps = 0;
        // Clearing the map destroys the entries that open files point to, so no connection from an
        // earlier CountingVfs may still be open here.
        state.files.clear();
    }
    // Version 2 is the one that adds xCurrentTimeInt64; the system-call hooks of version 3 are not
    // offered.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per file, enough for our struct followed by the real one.
    vfs_.szOsFile = static_cast<int>(sizeof(CountingFile)) + state.real->szOsFile;
    vfs_.mxPathname = state.real->mxPathname;
    vfs_.zName = "blockbox-counting";
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this layer the default. A constructor has no result to return, so a failure is
    // reported to the running test.
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) {
        ADD_FAILURE() << "could not register the counting file layer";
    }
}

CountingVfs::~CountingVfs() {
    // SQLite keeps a pointer to vfs_, so it has to be withdrawn before the member's memory goes
    // away.
    sqlite3_vfs_unregister(&vfs_);
}

int CountingVfs::sleeps() const {
    std::lock_guard lock(State().mutex);
    return State().sleeps;
}

// Matching on the end lets a test name a file without its folder. "prefs.sqlite" does not match
// "prefs.sqlite-wal", so the log is asked for separately; if no name matches, all counts are zero.
CountingVfs::FileCounts CountingVfs::Counts(const std::string& suffix) const {
    std::lock_guard lock(State().mutex);
    FileCounts total;
    for (const auto& [name, counts] : State().files) {
        if (name.ends_with(suffix)) {
            total.writes += counts.writes;
            total.syncs += counts.syncs;
            total.writesSinceSync += counts.writesSinceSync;
        }
    }
    return total;
}

}  // namespace prefstest
