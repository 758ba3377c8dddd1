#include "engine/prefs/PlayerPrefs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsOutage.h"
#include "engine/prefs/PrefsValue.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// How long a write waits for another process's lock: the first open of a session and an
// explicit save may wait a little; the end of a frame never does.
constexpr int kOpenBusyWaitMs = 100;
constexpr int kSaveBusyWaitMs = 100;
constexpr int kFrameBusyWaitMs = 0;

enum class Durability { Frame, Disk };

struct PrefsState {
    std::mutex mutex;
    bool started = false;                     // the cache holds this session's settings
    bool rowsLoaded = false;                  // the file's rows are in the cache
    std::unique_ptr<PrefsDatabase> database;  // null while the file cannot be written
    std::filesystem::path file;
    std::unordered_map<std::string, PrefsValue> cache;
    std::unordered_set<std::string> dirty;  // set or deleted since the last write
    bool clearPending = false;              // DeleteAll not yet written
    bool unsynced = false;                  // commits not yet synced to the disk
    PrefsOutage outage;
};

void CloseAtExit();

PrefsState& State() {
    static PrefsState state;
    // Registered after `state` is built, so it runs before `state` is destroyed.
    static const bool closesAtExit = (std::atexit(CloseAtExit), true);
    (void)closesAtExit;
    // Dirty keys reach the file at the end of every frame and when the player quits.
    static const bool joinedFrameLoop = [] {
        Player::AddSystem(FramePhase::Flush, [] { PlayerPrefs::Flush(); });
        Player::AddSystem(FramePhase::Shutdown, [] { PlayerPrefs::Close(); });
        return true;
    }();
    (void)joinedFrameLoop;
    return state;
}

// Lays the file's rows under the changes made in memory meanwhile (there are some when the
// file could not be read at first).
void MergeRowsLocked(PrefsState& state, std::vector<PrefsRow>& rows) {
    if (!state.clearPending) {
        for (PrefsRow& row : rows) {
            if (!state.dirty.contains(row.key)) {
                state.cache.insert_or_assign(std::move(row.key), std::move(row.value));
            }
        }
    }
    state.rowsLoaded = true;
}

// Opens the file for writing. Throws PlayerPrefsException.
void OpenLocked(PrefsState& state, int busyWaitMs) {
    PrefsDatabase::Opened opened = PrefsDatabase::Open(state.file, busyWaitMs);
    MergeRowsLocked(state, opened.rows);
    state.database = std::move(opened.database);
}

// A file that cannot be written may still be read.
void ReadOnlyLocked(PrefsState& state) {
    if (state.rowsLoaded) {
        return;
    }
    try {
        std::vector<PrefsRow> rows = PrefsDatabase::ReadOnly(state.file);
        MergeRowsLocked(state, rows);
    } catch (const PlayerPrefsException&) {
        // Nothing readable yet; the outage is already reported.
    }
}

// Writes the pending changes (and, for Disk, syncs every commit). Never throws for the
// file: a failure starts or continues an outage and the result is false.
bool WriteLocked(PrefsState& state, Durability durability) {
    const bool pending = !state.dirty.empty() || state.clearPending;
    if (!pending && (durability == Durability::Frame || !state.unsynced)) {
        return true;
    }
    const double now = Time::realtimeSinceStartupAsDouble();
    if (durability == Durability::Frame && !state.outage.MayTry(now)) {
        return false;
    }
    const int busyWaitMs = durability == Durability::Frame ? kFrameBusyWaitMs : kSaveBusyWaitMs;
    try {
        if (!state.database) {
            OpenLocked(state, busyWaitMs);
        }
        state.database->SetBusyWait(busyWaitMs);
        if (pending) {
            std::vector<PrefsChange> changes;
            changes.reserve(state.dirty.size());
            for (const std::string& key : state.dirty) {
                auto found = state.cache.find(key);
                changes.push_back({&key, found == state.cache.end() ? nullptr : &found->second});
            }
            state.database->Write(state.clearPending, changes);
            state.dirty.clear();
            state.clearPending = false;
            state.unsynced = true;
        }
        if (durability == Durability::Disk) {
            state.database->SyncToDisk();
            state.unsynced = false;
        }
    } catch (const PlayerPrefsException& error) {
        state.outage.Failed(now, error.what());
        if (!state.database) {
            ReadOnlyLocked(state);
        }
        return false;
    }
    state.outage.Succeeded();
    return true;
}

// First use in a session: load the file. Failing to open it for writing is not fatal: it is
// read read-only when it can be, the settings live in memory and flushes try it again.
void StartLocked(PrefsState& state) {
    if (state.started) {
        return;
    }
    state.started = true;
    state.file = PlayerPrefs::storePath();
    try {
        OpenLocked(state, kOpenBusyWaitMs);
    } catch (const PlayerPrefsException& error) {
        state.outage.Failed(Time::realtimeSinceStartupAsDouble(), error.what());
        ReadOnlyLocked(state);
    }
}

// Saves, closes and forgets everything; says what was lost when the save failed.
std::optional<std::string> CloseLocked(PrefsState& state) {
    std::optional<std::string> lost;
    const std::size_t unsaved = state.dirty.size();
    const bool clearing = state.clearPending;
    if (!WriteLocked(state, Durability::Disk)) {
        lost = std::to_string(unsaved) + " changed settings" +
               (clearing ? " and a DeleteAll" : "") + ": " + state.outage.reason();
    }
    state.database.reset();
    state.cache.clear();
    state.dirty.clear();
    state.clearPending = false;
    state.unsynced = false;
    state.rowsLoaded = false;
    state.file.clear();
    state.started = false;
    state.outage.Reset();
    return lost;
}

void CloseAtExit() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    // The log may already be torn down this late; standard error is still there.
    state.outage.Silence();
    if (std::optional<std::string> lost = CloseLocked(state)) {
        std::fprintf(stderr, "PlayerPrefs: settings not saved at exit: %s\n", lost->c_str());
    }
}

const PrefsValue* FindLocked(PrefsState& state, const std::string& key) {
    StartLocked(state);
    auto found = state.cache.find(key);
    return found == state.cache.end() ? nullptr : &found->second;
}

void Set(const std::string& key, PrefsValue value) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    StartLocked(state);
    auto [slot, added] = state.cache.try_emplace(key, std::move(value));
    if (!added) {
        if (SameValue(slot->second, value)) {
            return;  // nothing to write
        }
        slot->second = std::move(value);
    }
    state.dirty.insert(key);
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    const PrefsValue* value = FindLocked(state, key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, PrefsValue(value));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, PrefsValue(value));
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, std::string value) {
    Set(key, PrefsValue(std::move(value)));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return FindLocked(state, key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    StartLocked(state);
    if (state.cache.erase(key) > 0) {
        state.dirty.insert(key);
    }
}

void PlayerPrefs::DeleteAll() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    StartLocked(state);
    state.cache.clear();
    state.dirty.clear();
    state.clearPending = true;
}

bool PlayerPrefs::Save() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return WriteLocked(state, Durability::Disk);
}

bool PlayerPrefs::Flush() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return WriteLocked(state, Durability::Frame);
}

bool PlayerPrefs::Close() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    std::optional<std::string> lost = CloseLocked(state);
    if (lost) {
        Debug::LogWarning("PlayerPrefs closed the settings without saving " + *lost);
    }
    return !lost;
}

bool PlayerPrefs::fileWritable() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    StartLocked(state);
    return !state.outage.active();
}

int PlayerPrefs::failedWriteCount() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.outage.failures();
}

std::size_t PlayerPrefs::dirtyCount() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.dirty.size();
}

bool PlayerPrefs::hasUnsavedChanges() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    return !state.dirty.empty() || state.clearPending;
}

std::filesystem::path PlayerPrefs::storePath() {
    return std::filesystem::path(Application::persistentDataPath()) / "prefs.sqlite";
}

}  // namespace engine
