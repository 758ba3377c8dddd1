#pragma once
// The SQLite file behind PlayerPrefs: opening it (and replacing a damaged one), reading
// every row, and writing a batch of changes in one transaction.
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

class PrefsStore {
public:
    struct Opened {
        std::unique_ptr<PrefsStore> store;
        std::vector<PrefsRow> rows;
        // The rows were rescued from a damaged file that was moved aside; the new file does
        // not hold them yet.
        bool rowsNeedWriting = false;
    };

    // Opens or creates `file` in WAL mode and reads every row. A file SQLite cannot use as a
    // database is renamed to `<file>.corrupt-<timestamp>` (never deleted) and a new one is
    // started. Throws PlayerPrefsException when no usable file can be had (folder missing
    // or unwritable, file locked).
    static Opened Open(const std::filesystem::path& file);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // One transaction: every row removed first when `clearFirst`, then `changes` applied.
    // All or nothing; throws PlayerPrefsException carrying SQLite's message.
    void Write(bool clearFirst, const std::vector<PrefsChange>& changes);

private:
    explicit PrefsStore(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> Connect(const std::filesystem::path& file,
                                               std::vector<PrefsRow>& rows);

    // Steps of Connect, in order; each throws PlayerPrefsException.
    void Configure();
    void ReadRows(std::vector<PrefsRow>& rows);
    void CheckIntegrity();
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
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
