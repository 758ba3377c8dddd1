// The settings file on SQLite.
//   SQL and limits          table layout and statements
//   Reading rows            DecodeValue: type codes to values
//   Moving a file aside     AsideName, MoveAside
//   Opening                 Open, Connect and its steps (Configure .. PrepareWrites)
//   Writing                 Write, BindValue
//   Statement helpers       Prepare, Execute, Run, Check, RollBackIfOpen, Error
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefsException.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only one process uses the file; a short wait rides out a stray reader without
// stalling a frame for long.
constexpr int kBusyTimeoutMs = 100;

// Floats are kept as their 32-bit pattern in an INTEGER so every value, NaN and -0
// included, reads back bit for bit.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";
// DecodeValue and ReadRows address these columns by position: 0 is the key, 1 the type code, 2 the
// value. Changing the order here means changing the indexes there.
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// Write binds ?1 and BindValue binds ?2 and ?3. On an existing key the type is replaced together
// with the value, so a setting that changes from int to string does not keep its old code.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
// The key is ?1 here as in kUpsert, which lets Write bind it the same way for both statements.
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";

// Configure turns on extended result codes, which keep the primary code in the low byte.
// SQLITE_CORRUPT_INDEX, for example, is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The size is asked for after the data, because fetching a column as text may convert it and
// change its length. Building the string from pointer and size keeps embedded zero bytes. A NULL
// column or an empty blob gives a null pointer and so an empty string.
std::string ColumnBytes(sqlite3_stmt* row, int column) {
    const void* data = sqlite3_column_type(row, column) == SQLITE_BLOB
                           ? sqlite3_column_blob(row, column)
                           : static_cast<const void*>(sqlite3_column_text(row, column));
    int size = sqlite3_column_bytes(row, column);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

// Reads the value column as the row's type code says; false, with the reason in `problem`,
// when it cannot.
bool DecodeValue(sqlite3_stmt* row, PrefsValue& value, std::string& problem) {
    // Read at full width so that a stray code cannot be narrowed into a valid one: 4294967297 cut
    // to 32 bits would look like 1, an int.
    sqlite3_int64 type = sqlite3_column_int64(row, 1);
    int storage = sqlite3_column_type(row, 2);
    switch (type) {
        case static_cast<int>(PrefsType::Int):
            if (storage == SQLITE_INTEGER) {
                sqlite3_int64 number = sqlite3_column_int64(row, 2);
                // SQLite integers hold 64 bits, so a number outside the int range is refused
                // instead of being cut down to a different setting.
                if (number >= std::numeric_limits<int>::min() &&
                    number <= std::numeric_limits<int>::max()) {
                    value = static_cast<int>(number);
                    return true;
                }
            }
            problem = "its int value is not a 32-bit integer";
            return false;
        case static_cast<int>(PrefsType::Float):
            if (storage == SQLITE_INTEGER) {
                sqlite3_int64 bits = sqlite3_column_int64(row, 2);
                // The pattern is unsigned: 1.0f is stored as 1065353216 and -0.0f as 2147483648,
                // which is already above the int maximum. A negative number or one past 32 bits is
                // no float pattern.
                if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max()) {
                    value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                    return true;
                }
            } else if (storage == SQLITE_FLOAT) {
                // A REAL in this column is the number itself and not a pattern, so it is converted
                // by value and may lose precision.
                value = static_cast<float>(sqlite3_column_double(row, 2));
                return true;
            }
            problem = "its float value is not a 32-bit pattern";
            return false;
        case static_cast<int>(PrefsType::String):
            if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
                value.emplace<std::string>(ColumnBytes(row, 2));
                return true;
            }
            problem = "its string value is not text";
            return false;
        default:
            problem = "unknown type code " + std::to_string(type);
            return false;
    }
}

// Finds a free name from the local time, to the second. A second file set aside within the same
// second gets "-2" after the stamp, the next one "-3". An error from the exists check counts as
// "not there" and ends the search.
fs::path AsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += ".corrupt-";
    base += stamp;
    fs::path candidate = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(candidate, ignored); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// A POSIX rename silently replaces an existing target, which is why the main file's new name comes
// from AsideName.
void RenameOrThrow(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        throw PlayerPrefsException("PlayerPrefs could not move the damaged settings file " +
                                   from.string() + " aside: " + error.message());
    }
}

// Renames the file and its WAL companions aside. A stale WAL left behind would be replayed
// into the new file, so failing to move it fails the whole move.
fs::path MoveAside(const fs::path& file) {
    fs::path aside = AsideName(file);
    RenameOrThrow(file, aside);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file;
        companion += suffix;
        std::error_code ignored;
        if (fs::exists(companion, ignored)) {
            // The companions take the new name of the main file plus their own suffix, so SQLite
            // still pairs them with it if the moved file is opened later.
            fs::path target = aside;
            target += suffix;
            RenameOrThrow(companion, target);
        }
    }
    return aside;
}

}  // namespace

// Tries the file as it is and, on damage alone, moves it aside and connects again. That second
// attempt is outside the try block, so its failure reaches the caller.
PrefsStore::Opened PrefsStore::Open(const std::filesystem::path& file) {
    Opened opened;
    try {
        opened.store = Connect(file, opened.rows);
        return opened;
    } catch (const PlayerPrefsException& error) {
        // A locked file or a missing folder says nothing about the content, so such errors go to
        // the caller and the file stays where it is.
        if (!IsDamage(error.sqliteCode())) {
            throw;
        }
        // Connect's store was destroyed while the exception left it, so the connection is closed
        // before the files are renamed. The rows it had read are still in opened.rows, which was
        // passed by reference.
        fs::path aside = MoveAside(file);
        std::string kept = opened.rows.empty()
                               ? std::string()
                               : "; kept the " + std::to_string(opened.rows.size()) +
                                     " settings that could still be read";
        Debug::LogError("PlayerPrefs found the settings file damaged, moved it to " +
                        aside.string() + " and started a new one" + kept + ". " + error.what());
    }
    // The new file's rows go into a separate list, so opened.rows keeps exactly what was rescued.
    std::vector<PrefsRow> none;
    opened.store = Connect(file, none);
    opened.rowsNeedWriting = !opened.rows.empty();
    return opened;
}

std::unique_ptr<PrefsStore> PrefsStore::Connect(const std::filesystem::path& file,
                                                std::vector<PrefsRow>& rows) {
    // Owned before the first call that can throw, so a failure closes the connection.
    std::unique_ptr<PrefsStore> store(new PrefsStore(file));
    // The order matters: rows are read before the integrity check, so a file that fails the check
    // has already given up what was readable. The write statements come last because they need the
    // table and a file worth keeping.
    store->Configure();
    store->ReadRows(rows);
    store->CheckIntegrity();
    store->PrepareWrites();
    return store;
}

PrefsStore::PrefsStore(const std::filesystem::path& file) : path_(file.string()) {}

// Also runs for a store whose setup stopped halfway. Finalizing or closing a null pointer does
// nothing in SQLite, so members not yet set need no test.
PrefsStore::~PrefsStore() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, clear_, upsert_, remove_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

void PrefsStore::Configure() {
    // SQLite does not read the content while opening, so a file that is not a database is reported
    // by a later statement and not by this call.
    int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Check(code, "open");
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, because switching the journal mode may already have to wait
    // for a lock.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    OwnedStatement journal(Prepare("PRAGMA journal_mode=WAL", "read"));
    code = sqlite3_step(journal.get());
    if (code != SQLITE_ROW) {
        throw Error("switch to WAL mode", code);
    }
    std::string mode = ColumnBytes(journal.get(), 0);
    if (mode != "wal") {
        Debug::LogWarning("PlayerPrefs: " + path_ + " stays in journal mode " + mode +
                          " (WAL unavailable here)");
    }
    // The statement was stepped once and still stands on its row. Finalizing it ends it before the
    // next statements run.
    journal.reset();
    // In WAL mode, NORMAL syncs at checkpoints and not at each commit: a power cut can lose the
    // latest commits but does not corrupt the database.
    Execute("PRAGMA synchronous=NORMAL", "set up");
    Execute(kCreateTable, "create the settings table in");
}

// Appends the readable rows to `rows` and skips single bad ones with a warning. When reading
// breaks off with an exception, the rows added so far stay in the list for Open to rescue.
void PrefsStore::ReadRows(std::vector<PrefsRow>& rows) {
    sqlite3_stmt* raw = nullptr;
    // Prepared directly and not through Prepare, which would throw before the code could be looked
    // at. A missing column gives the generic SQLITE_ERROR, reported below as SQLITE_CORRUPT so
    // that Open replaces the file.
    int code = sqlite3_prepare_v2(db_, kSelectAll, -1, &raw, nullptr);
    OwnedStatement select(raw);
    if ((code & 0xff) == SQLITE_ERROR) {
        // A prefs table with other columns: unusable, like a damaged file.
        throw PlayerPrefsException("PlayerPrefs: the settings table in " + path_ +
                                       " has an unexpected layout: " + sqlite3_errmsg(db_),
                                   SQLITE_CORRUPT);
    }
    Check(code, "read");
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        // kCreateTable forbids a null key, but IF NOT EXISTS leaves an existing table as it is,
        // whatever its constraints.
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) {
            Debug::LogWarning("PlayerPrefs skipped a setting without a key");
            continue;
        }
        // The 0 is a placeholder that DecodeValue overwrites when it succeeds.
        PrefsRow row{ColumnBytes(select.get(), 0), 0};
        std::string problem;
        if (!DecodeValue(select.get(), row.value, problem)) {
            Debug::LogWarning("PlayerPrefs skipped the setting '" + row.key + "': " + problem);
            continue;
        }
        rows.push_back(std::move(row));
    }
    if (code != SQLITE_DONE) {
        throw Error("read", code);
    }
}

// Damage arrives here as a normal row with a description, not as an error code. It is thrown with
// SQLITE_CORRUPT so that IsDamage recognises it. The argument 1 stops the check at the first
// problem.
void PrefsStore::CheckIntegrity() {
    OwnedStatement check(Prepare("PRAGMA quick_check(1)", "check"));
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        throw Error("check", code);
    }
    std::string verdict = ColumnBytes(check.get(), 0);
    if (verdict != "ok") {
        throw PlayerPrefsException(
            "PlayerPrefs: " + path_ + " failed its integrity check: " + verdict, SQLITE_CORRUPT);
    }
}

// These statements are kept for the life of the store. Each result goes straight into its member,
// so if a later Prepare throws, the destructor finalizes the earlier ones. IMMEDIATE takes the
// write lock at the start, so a busy file shows up before any change is made.
void PrefsStore::PrepareWrites() {
    begin_ = Prepare("BEGIN IMMEDIATE", "prepare writing to");
    commit_ = Prepare("COMMIT", "prepare writing to");
    rollback_ = Prepare("ROLLBACK", "prepare writing to");
    clear_ = Prepare(kClear, "prepare writing to");
    upsert_ = Prepare(kUpsert, "prepare writing to");
    remove_ = Prepare(kRemove, "prepare writing to");
}

void PrefsStore::Write(bool clearFirst, const std::vector<PrefsChange>& changes) {
    // Outside the try block: when BEGIN fails there is no transaction to roll back.
    Run(begin_, "start saving settings to");
    try {
        if (clearFirst) {
            Run(clear_, "clear settings in");
        }
        for (const PrefsChange& change : changes) {
            // The key is bound without a copy, so the strings behind `changes` must stay unchanged
            // until Run has cleared the bindings.
            sqlite3_stmt* statement = change.value ? upsert_ : remove_;
            Check(sqlite3_bind_text64(statement, 1, change.key->data(), change.key->size(),
                                      SQLITE_STATIC, SQLITE_UTF8),
                  "bind a key for");
            if (change.value) {
                BindValue(*change.value);
            }
            Run(statement, change.value ? "save a setting to" : "delete a setting from");
        }
        // Inside the try block because a COMMIT refused as busy leaves the transaction open, and
        // it must then be rolled back.
        Run(commit_, "commit settings to");
    } catch (...) {
        RollBackIfOpen();
        throw;
    }
}

// Fills the type and value parameters of upsert_; Write has bound the key before. Both come from
// the same variant, so the code matches the storage class DecodeValue expects.
void PrefsStore::BindValue(const PrefsValue& value) {
    sqlite3_stmt* statement = upsert_;
    Check(sqlite3_bind_int(statement, 2, static_cast<int>(TypeOf(value))), "bind a type for");
    int code = SQLITE_OK;
    if (const int* number = std::get_if<int>(&value)) {
        code = sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        // Bound as 64 bits because patterns with the sign bit set do not fit a positive int.
        code = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        // data() is not null even for an empty string, so it is stored as empty text. A null
        // pointer would store NULL, which DecodeValue refuses.
        const std::string& text = std::get<std::string>(value);
        code =
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    Check(code, "bind a value for");
}

// The caller owns the returned statement and must finalize it. The persistent flag tells SQLite
// that the statement will probably be kept and reused.
sqlite3_stmt* PrefsStore::Prepare(const char* sql, const char* doing) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw Error(doing, code);
    }
    return statement;
}

void PrefsStore::Execute(const char* sql, const char* doing) {
    OwnedStatement statement(Prepare(sql, doing));
    Run(statement.get(), doing);
}

// Steps to the end, ignoring result rows, then resets the statement on success and failure alike
// so that the next call can bind and run it again.
void PrefsStore::Run(sqlite3_stmt* statement, const char* doing) {
    int code = sqlite3_step(statement);
    while (code == SQLITE_ROW) {
        code = sqlite3_step(statement);
    }
    if (code != SQLITE_DONE) {
        // Built before the reset, while the connection still holds the message for this failure.
        PlayerPrefsException error = Error(doing, code);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        throw error;
    }
    sqlite3_reset(statement);
    // Bound text points into the cache; drop it before the cache can change.
    sqlite3_clear_bindings(statement);
}

void PrefsStore::Check(int code, const char* doing) {
    if (code != SQLITE_OK) {
        throw Error(doing, code);
    }
}

// Steps rollback_ directly and not through Run: a failing rollback must not throw and replace the
// error Write is about to rethrow.
void PrefsStore::RollBackIfOpen() {
    if (sqlite3_get_autocommit(db_)) {
        return;  // the failure already ended the transaction
    }
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

// db_ is null if opening could not even allocate a connection; the general text for the code is
// used then. The code travels with the exception because Open decides by it.
PlayerPrefsException PrefsStore::Error(const char* doing, int code) const {
    const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return PlayerPrefsException(
        std::string("PlayerPrefs could not ") + doing + " " + path_ + ": " + message, code);
}

}  // namespace engine
