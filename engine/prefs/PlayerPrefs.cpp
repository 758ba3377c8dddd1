#include "engine/prefs/PlayerPrefs.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DataFolderWatch.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsValue.h"

namespace engine {
namespace {

struct PrefsState {
    std::mutex mutex;
    bool started = false;               // the cache holds this session's settings
    std::unique_ptr<PrefsStore> store;  // null while the file could not be opened
    std::filesystem::path file;
    std::unordered_map<std::string, PrefsValue> cache;
    std::unordered_set<std::string> dirty;  // set or deleted since the last write
    bool clearPending = false;              // DeleteAll not yet written
};

void CloseAtExit();

PrefsState& State() {
    static PrefsState state;
    // Registered after `state` is built, so it runs before `state` is destroyed.
    static const bool closesAtExit = (std::atexit(CloseAtExit), true);
    (void)closesAtExit;
    // The file belongs to the data folder: a new folder means its own settings.
    static const int watchesFolder = DataFolderWatch::Add([] { PlayerPrefs::Close(); });
    (void)watchesFolder;
    // Dirty keys reach the file at the end of every frame and when the player quits; a
    // reset world is joined again.
    static SystemInstall frameLoop;
    if (frameLoop.Join()) {
        Player::AddSystem(FramePhase::Flush, [] { PlayerPrefs::Flush(); });
        Player::AddSystem(FramePhase::Shutdown, [] { PlayerPrefs::Close(); });
    }
    return state;
}

void CloseAtExit() {
    try {
        PlayerPrefs::Close();
    } catch (const std::exception& error) {
        // The log may already be torn down this late; standard error is still there.
        std::fprintf(stderr, "PlayerPrefs: settings not saved at exit: %s\n", error.what());
    }
}

// Opens the file and lays its rows under the changes made in memory meanwhile (there are
// some when an earlier open failed). Throws PlayerPrefsException.
void OpenStoreLocked(PrefsState& state) {
    PrefsStore::Opened opened = PrefsStore::Open(state.file);
    if (!state.clearPending) {
        for (PrefsRow& row : opened.rows) {
            if (state.dirty.contains(row.key)) {
                continue;
            }
            if (opened.rowsNeedWriting) {
                state.dirty.insert(row.key);
            }
            state.cache.insert_or_assign(std::move(row.key), std::move(row.value));
        }
    }
    state.store = std::move(opened.store);
}

void FlushLocked(PrefsState& state) {
    if (state.dirty.empty() && !state.clearPending) {
        return;
    }
    if (!state.store) {
        OpenStoreLocked(state);
    }
    std::vector<PrefsChange> changes;
    changes.reserve(state.dirty.size());
    for (const std::string& key : state.dirty) {
        auto found = state.cache.find(key);
        changes.push_back({&key, found == state.cache.end() ? nullptr : &found->second});
    }
    state.store->Write(state.clearPending, changes);
    state.dirty.clear();
    state.clearPending = false;
}

// First use in a session: load the file. Failing to open it is not fatal; the settings
// live in memory and each Flush tries the file again.
void StartLocked(PrefsState& state) {
    if (state.started) {
        return;
    }
    state.started = true;
    state.file = PlayerPrefs::storePath();
    try {
        OpenStoreLocked(state);
    } catch (const std::exception& error) {
        Debug::LogError(
            std::string("PlayerPrefs keeps settings in memory until the file can be written. ") +
            error.what());
        return;
    }
    if (!state.dirty.empty()) {
        try {
            FlushLocked(state);  // rows rescued from a damaged file
        } catch (const std::exception& error) {
            Debug::LogError(std::string("PlayerPrefs could not rewrite the rescued settings: ") +
                            error.what());
        }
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

void PlayerPrefs::Save() {
    Flush();
}

void PlayerPrefs::Flush() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    FlushLocked(state);
}

void PlayerPrefs::Close() {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    std::exception_ptr failure;
    try {
        FlushLocked(state);
    } catch (...) {
        failure = std::current_exception();
    }
    state.store.reset();
    state.cache.clear();
    state.dirty.clear();
    state.clearPending = false;
    state.file.clear();
    state.started = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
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
