#pragma once
// The SQLite file behind PlayerPrefs: opening it (and rescuing a damaged one), reading every
// row, writing a batch of changes in one transaction, and making the writes durable.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefsException.h"
#include "engine/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PrefsRow {
    std::string key;
    PrefsValue value;
};

// One change of a batch: store `*value` under `*key`, or delete the key when value is null.
struct PrefsChange {
    const std::string* key;
    const PrefsValue* value;
};

class PrefsDatabase {
public:
    struct Opened {
        std::unique_ptr<PrefsDatabase> database;
        std::vector<PrefsRow> rows;
    };

    // Opens or creates `file` for writing and reads every row. The file is read and checked
    // before anything in it changes; only then is it switched to WAL mode. A file SQLite
    // cannot use is replaced by a new one holding every row that could still be read, and
    // is itself kept as `<file>.corrupt-<timestamp>` (see PrefsRescue). `busyWaitMs` is how
    // long to wait for another process's lock. Throws PlayerPrefsException when no writable
    // file can be had (folder missing or read-only, file locked).
    static Opened Open(const std::filesystem::path& file, int busyWaitMs);

    // The rows of a file that cannot be opened for writing (a read-only folder or file),
    // without changing it. Throws PlayerPrefsException when it cannot be read either.
    static std::vector<PrefsRow> ReadOnly(const std::filesystem::path& file);

    // A new file at `file` (which must not exist) holding exactly `rows`, in rollback mode so
    // that once this returns the one file is complete on the disk. Throws
    // PlayerPrefsException.
    static void WriteNewFile(const std::filesystem::path& file, const std::vector<PrefsRow>& rows);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // How long a write waits for another connection's lock before it fails.
    void SetBusyWait(int milliseconds);

    // One transaction: every row removed first when `clearFirst`, then `changes` applied.
    // All or nothing; throws PlayerPrefsException carrying SQLite's message. Commits are
    // cheap (synchronous NORMAL): they survive a crash of the process, not a power loss,
    // until SyncToDisk.
    void Write(bool clearFirst, const std::vector<PrefsChange>& changes);

    // Every transaction committed so far reaches the disk. Throws PlayerPrefsException.
    void SyncToDisk();

private:
    explicit PrefsDatabase(const std::filesystem::path& file);
    static std::unique_ptr<PrefsDatabase> Connect(const std::filesystem::path& file, int busyWaitMs,
                                                  std::vector<PrefsRow>& rows);

    // Steps of Connect, in order; each throws PlayerPrefsException.
    void OpenConnection(int flags, int busyWaitMs);
    void ReadRows(std::vector<PrefsRow>& rows);
    void CheckIntegrity();
    void Configure(const char* journalMode, const char* synchronous);
    void PrepareWrites();

    void BindValue(const PrefsValue& value);
    sqlite3_stmt* Prepare(const char* sql, const char* doing);
    void Execute(const char* sql, const char* doing);
    void Run(sqlite3_stmt* statement, const char* doing);
    void Check(int code, const char* doing);
    void RollBackIfOpen();
    PlayerPrefsException Error(const char* doing, int code) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    bool folderSynced_ = false;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
