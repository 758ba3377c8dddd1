// The settings file on SQLite.
//   SQL and limits          table layout and statements
//   Reading rows            DecodeValue: type codes to values
//   Opening                 Open, ReadOnly, WriteNewFile, Connect and its steps
//   Writing                 Write, BindValue, SyncToDisk
//   Statement helpers       Prepare, Execute, Run, Check, RollBackIfOpen, Error
#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/prefs/FolderSync.h"
#include "engine/prefs/PlayerPrefsException.h"
#include "engine/prefs/PrefsRescue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Floats are kept as their 32-bit pattern in an INTEGER so every value, NaN and -0
// included, reads back bit for bit.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";
constexpr const char* kHasTable =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// The conflict clause turns a second write of a key into an update, so a key has one row at most
// and a setting that changes type, say from int to string, replaces its type code and value
// together.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";

// Extended codes carry the primary code in their low byte, and OpenConnection turns extended codes
// on. For example 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, which is SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The storage type is asked before the text call, which may convert the column, and the size after
// the pointer, so it counts the bytes of that same form. The explicit size keeps embedded zero
// bytes; a NULL or an empty blob gives a null pointer and so an empty string.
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
    sqlite3_int64 type = sqlite3_column_int64(row, 1);
    int storage = sqlite3_column_type(row, 2);
    switch (type) {
        case static_cast<int>(PrefsType::Int):
            if (storage == SQLITE_INTEGER) {
                sqlite3_int64 number = sqlite3_column_int64(row, 2);
                // SQLite integers have 64 bits, so the range is tested before the cast: 2147483648
                // is refused here rather than wrapped to a negative int.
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
                // The reverse of BindValue: 1065353216 is 0x3F800000, which becomes 1.0f again. A
                // negative number or one above 4294967295 cannot be a 32-bit pattern.
                if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max()) {
                    value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                    return true;
                }
            } else if (storage == SQLITE_FLOAT) {
                // A value stored as a REAL is also accepted, narrowed to the nearest float.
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

// A URI naming the file, for the read-only open modes.
std::string FileUri(const fs::path& file, const char* query) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15, a valid index into hex. Escaping
    // matters because '?' or '#' would end the path and '%' would start an escape: a space (0x20)
    // becomes %20.
    for (unsigned char c : fs::absolute(file).string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return uri + "?" + query;
}

}  // namespace

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file, int busyWaitMs) {
    // This has to come before Connect, which creates a missing file: if an earlier rescue had
    // already moved the damaged file aside, Connect would put an empty one in its place.
    PrefsRescue::FinishInterrupted(file);
    Opened opened;
    try {
        // The rows go into opened.rows by reference, so those read before an exception are still
        // there for the rescue below.
        opened.database = Connect(file, busyWaitMs, opened.rows);
        return opened;
    } catch (const PlayerPrefsException& error) {
        // A lock or a missing folder says nothing about the contents, so those errors go to the
        // caller and the file stays where it is.
        if (!IsDamage(error.sqliteCode())) {
            throw;
        }
        // Connect's database object was destroyed as the exception left it, so the connection is
        // closed by the time the files are renamed.
        fs::path aside = PrefsRescue::Replace(file, opened.rows);
        std::string kept = opened.rows.empty()
                               ? std::string()
                               : "; kept the " + std::to_string(opened.rows.size()) +
                                     " settings that could still be read";
        Debug::LogError("PlayerPrefs found the settings file damaged, moved it to " +
                        aside.string() + " and started a new one" + kept + ". " + error.what());
    }
    // ReadRows appends, so without this the rescued rows would appear twice once they are read
    // back from the new file.
    opened.rows.clear();
    opened.database = Connect(file, busyWaitMs, opened.rows);
    return opened;
}

std::vector<PrefsRow> PrefsDatabase::ReadOnly(const std::filesystem::path& file) {
    // Plain read-only first; a file in WAL mode whose folder cannot take the WAL's index
    // is then read as it lies on the disk.
    std::optional<PlayerPrefsException> first;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        // Each mode starts with an empty list, so rows from a try that failed halfway are not
        // mixed with the next one's.
        std::vector<PrefsRow> rows;
        try {
            PrefsDatabase reader(FileUri(file, query));
            reader.OpenConnection(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, 0);
            reader.ReadRows(rows);
            return rows;
        } catch (const PlayerPrefsException& error) {
            if (!first) {
                first = error;
            }
        }
    }
    // This is reached only when both modes threw, so `first` is set. It reports the plain
    // read-only failure, not that of the fallback.
    throw *first;
}

void PrefsDatabase::WriteNewFile(const std::filesystem::path& file,
                                 const std::vector<PrefsRow>& rows) {
    PrefsDatabase writer(file);
    writer.OpenConnection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0);
    // In "delete" mode the commit removes its journal, so no companion file has to travel when
    // PrefsRescue renames the result. FULL makes the commit itself wait for the disk.
    writer.Configure("delete", "FULL");
    writer.PrepareWrites();
    // The changes only point at keys and values in `rows`, which the caller keeps alive throughout
    // the write.
    std::vector<PrefsChange> changes;
    changes.reserve(rows.size());
    for (const PrefsRow& row : rows) {
        changes.push_back({&row.key, &row.value});
    }
    writer.Write(false, changes);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Connect(const std::filesystem::path& file,
                                                      int busyWaitMs, std::vector<PrefsRow>& rows) {
    // Owned before the first call that can throw, so a failure closes the connection.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(file));
    database->OpenConnection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyWaitMs);
    // Read and checked before anything is written, so a damaged file is kept as it was.
    database->ReadRows(rows);
    // Runs after ReadRows on purpose: when the check fails, the rows already collected can still
    // be rescued.
    database->CheckIntegrity();
    // The file has passed its check, so SQLite may again fold the WAL into it when the last
    // connection closes.
    sqlite3_db_config(database->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    database->Configure("wal", "NORMAL");
    database->PrepareWrites();
    return database;
}

PrefsDatabase::PrefsDatabase(const std::filesystem::path& file) : path_(file.string()) {}

// Statements go before their connection. Finalizing or closing null does nothing, so this also
// works for a reader that never prepared writes or an open that failed early.
PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, clear_, upsert_, remove_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

void PrefsDatabase::OpenConnection(int flags, int busyWaitMs) {
    // SQLite usually sets db_ even when opening fails, which lets Error read its message and the
    // destructor release it. Success does not prove that the file is a database: SQLite reads the
    // contents later, so damage first shows in ReadRows.
    Check(sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr), "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyWaitMs);
    // Closing must not fold a WAL into a file that has not passed its check yet.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Must run before PrepareWrites: the clear, upsert and remove statements compile only if the prefs
// table exists.
void PrefsDatabase::Configure(const char* journalMode, const char* synchronous) {
    std::string switchMode = std::string("PRAGMA journal_mode=") + journalMode;
    OwnedStatement journal(Prepare(switchMode.c_str(), "set the journal mode of"));
    int code = sqlite3_step(journal.get());
    if (code != SQLITE_ROW) {
        throw Error("set the journal mode of", code);
    }
    std::string mode = ColumnBytes(journal.get(), 0);
    if (mode != journalMode) {
        Debug::LogWarning("PlayerPrefs: " + path_ + " stays in journal mode " + mode + " (" +
                          journalMode + " unavailable here)");
    }
    // Ends the statement, which was stepped to its row but not to its end, before others run on
    // the connection.
    journal.reset();
    std::string sync = std::string("PRAGMA synchronous=") + synchronous;
    Execute(sync.c_str(), "set up");
    Execute(kCreateTable, "create the settings table in");
}

void PrefsDatabase::SetBusyWait(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

// Appends the readable rows to `rows` and throws on the first read error, leaving the rows before
// it in place. Open relies on that to save part of a damaged file.
void PrefsDatabase::ReadRows(std::vector<PrefsRow>& rows) {
    OwnedStatement hasTable(Prepare(kHasTable, "read"));
    int found = sqlite3_step(hasTable.get());
    if (found == SQLITE_DONE) {
        return;  // a database of something else, or a new file: the table is added later
    }
    if (found != SQLITE_ROW) {
        throw Error("read", found);
    }
    hasTable.reset();
    sqlite3_stmt* raw = nullptr;
    // Prepared here and not through Prepare, so that a plain SQL error, such as a missing `value`
    // column, can be reported as SQLITE_CORRUPT. IsDamage then accepts it and Open replaces the
    // file.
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
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) {
            Debug::LogWarning("PlayerPrefs skipped a setting without a key");
            continue;
        }
        PrefsRow row{ColumnBytes(select.get(), 0), 0};
        std::string problem;
        // One bad row costs only that setting: it is left out of `rows`, and reading goes on with
        // the next.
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

void PrefsDatabase::CheckIntegrity() {
    // The argument 1 stops the check at the first problem, so the single row read below is either
    // "ok" or that problem.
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

void PrefsDatabase::PrepareWrites() {
    // IMMEDIATE takes the write lock at once, so another process's lock shows up at BEGIN, before
    // any change has been made.
    begin_ = Prepare("BEGIN IMMEDIATE", "prepare writing to");
    commit_ = Prepare("COMMIT", "prepare writing to");
    rollback_ = Prepare("ROLLBACK", "prepare writing to");
    clear_ = Prepare(kClear, "prepare writing to");
    upsert_ = Prepare(kUpsert, "prepare writing to");
    remove_ = Prepare(kRemove, "prepare writing to");
}

void PrefsDatabase::Write(bool clearFirst, const std::vector<PrefsChange>& changes) {
    // Outside the try block because a failed BEGIN leaves no transaction to undo.
    Run(begin_, "start saving settings to");
    try {
        // The clear comes before the changes, so a batch with clearFirst and one stored key ends
        // with exactly that one row.
        if (clearFirst) {
            Run(clear_, "clear settings in");
        }
        for (const PrefsChange& change : changes) {
            sqlite3_stmt* statement = change.value ? upsert_ : remove_;
            // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The key must stay
            // unchanged until Run has stepped the statement and cleared its bindings.
            Check(sqlite3_bind_text64(statement, 1, change.key->data(), change.key->size(),
                                      SQLITE_STATIC, SQLITE_UTF8),
                  "bind a key for");
            if (change.value) {
                BindValue(*change.value);
            }
            Run(statement, change.value ? "save a setting to" : "delete a setting from");
        }
        // Inside the try block because a COMMIT can fail and leave the transaction open, and the
        // next BEGIN would then be refused.
        Run(commit_, "commit settings to");
    } catch (...) {
        RollBackIfOpen();
        throw;
    }
}

void PrefsDatabase::SyncToDisk() {
    // The WAL holds every commit since the last checkpoint; the main file the rest (and,
    // when WAL is unavailable, everything). The folder once, for a newly made file.
    for (int pointer : {SQLITE_FCNTL_JOURNAL_POINTER, SQLITE_FCNTL_FILE_POINTER}) {
        sqlite3_file* handle = nullptr;
        Check(sqlite3_file_control(db_, "main", pointer, &handle), "reach the disk with");
        // A file that is not open, such as the WAL when another journal mode is in use, has no
        // methods and is passed over.
        if (handle && handle->pMethods) {
            Check(handle->pMethods->xSync(handle, SQLITE_SYNC_FULL), "sync");
        }
    }
    // The flag belongs to this connection, so a file that is closed and opened again has its
    // folder synced once more.
    if (!folderSynced_) {
        SyncFolderOf(path_);
        folderSynced_ = true;
    }
}

void PrefsDatabase::BindValue(const PrefsValue& value) {
    sqlite3_stmt* statement = upsert_;
    Check(sqlite3_bind_int(statement, 2, static_cast<int>(TypeOf(value))), "bind a type for");
    int code = SQLITE_OK;
    if (const int* number = std::get_if<int>(&value)) {
        code = sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        // Bound as 64 bits because a pattern with the sign bit set does not fit an int: -0.0f is
        // 0x80000000, stored as 2147483648. As a 32-bit int it would turn negative and DecodeValue
        // would refuse it.
        code = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        code =
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    Check(code, "bind a value for");
}

// The caller owns the result: the write statements are finalized in the destructor, the others
// through OwnedStatement. `doing` is the verb phrase that Error puts before the path.
sqlite3_stmt* PrefsDatabase::Prepare(const char* sql, const char* doing) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw Error(doing, code);
    }
    return statement;
}

void PrefsDatabase::Execute(const char* sql, const char* doing) {
    OwnedStatement statement(Prepare(sql, doing));
    Run(statement.get(), doing);
}

// Steps to the end, dropping any rows, and resets the statement on success and failure alike, so
// the prepared ones can serve the next batch.
void PrefsDatabase::Run(sqlite3_stmt* statement, const char* doing) {
    int code = sqlite3_step(statement);
    while (code == SQLITE_ROW) {
        code = sqlite3_step(statement);
    }
    if (code != SQLITE_DONE) {
        // Built before the reset, while the connection's message still describes this step.
        PlayerPrefsException error = Error(doing, code);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        throw error;
    }
    sqlite3_reset(statement);
    // Bound text points into the cache; drop it before the cache can change.
    sqlite3_clear_bindings(statement);
}

// Only for calls that report success as SQLITE_OK; sqlite3_step returns SQLITE_ROW or SQLITE_DONE,
// which this would treat as failures.
void PrefsDatabase::Check(int code, const char* doing) {
    if (code != SQLITE_OK) {
        throw Error(doing, code);
    }
}

void PrefsDatabase::RollBackIfOpen() {
    // Autocommit is off only inside a transaction. Some errors, a full disk for one, can make
    // SQLite roll back by itself.
    if (sqlite3_get_autocommit(db_)) {
        return;  // the failure already ended the transaction
    }
    // The result is ignored so that the caller sees the error that caused the rollback.
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

PlayerPrefsException PrefsDatabase::Error(const char* doing, int code) const {
    // Without a connection there is no message to ask for, so the general text for the code is
    // used.
    const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return PlayerPrefsException(
        std::string("PlayerPrefs could not ") + doing + " " + path_ + ": " + message, code);
}

}  // namespace engine
