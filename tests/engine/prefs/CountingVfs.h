#pragma once
// A SQLite file layer over the default one that counts what the settings file asks of the
// disk: waits for a lock (sleeps), and per file the writes not yet synced. While it lives
// it is the default, so every connection opened meanwhile goes through it.
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>

namespace prefstest {

class CountingVfs {
public:
    struct FileCounts {
        int writes = 0;
        int syncs = 0;
        int writesSinceSync = 0;
    };

    CountingVfs();
    ~CountingVfs();
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    // Times a connection slept waiting for a lock.
    int sleeps() const;
    // The counts of every file whose name ends in `suffix`, added up.
    FileCounts Counts(const std::string& suffix) const;

private:
    sqlite3_vfs vfs_{};
};

}  // namespace prefstest
