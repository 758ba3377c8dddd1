#pragma once
// The game's settings: typed values by key, kept in memory and written through to
// prefs.sqlite in the data folder.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefsException.h"

namespace engine {

// Reads come from a cache loaded in full when the store is first used. Changes mark their
// key dirty; Flush() writes every dirty key in one transaction (the frame loop calls it at
// the end of each frame, and Save() and Close() call it), so a crash after a frame ends
// loses nothing. Each key holds one type; reading it as another type gives the default.
// Meant for the main thread, but every call is serialised by a lock.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, std::string value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes pending changes now. Throws PlayerPrefsException when the write fails; the
    // changes stay pending and the next Flush retries them.
    static void Save();
    static void Flush();
    // Flushes, then closes the file and empties the cache; the next call reopens it. It
    // always closes: when the final write fails, the unsaved changes are dropped and the
    // PlayerPrefsException is rethrown. Also run at process exit.
    static void Close();

    // Keys set or deleted since the last successful write.
    static std::size_t dirtyCount();
    // Anything to write, a pending DeleteAll included.
    static bool hasUnsavedChanges();
    // prefs.sqlite in the current data folder.
    static std::filesystem::path storePath();
};

}  // namespace engine
