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
// the end of each frame), so a crash of the process after a frame ends loses nothing; Save()
// and Close() also sync to the disk, so a power loss after them loses nothing either. Each
// key holds one type; reading it as another type gives the default.
//
// A file that cannot be written (locked by another process, a read-only or missing folder)
// never fails a frame: the changes stay in memory, writes are tried again with a growing
// pause (no frame waits for the lock), one warning marks the start of such an outage and one
// line its end. A file that can only be read is read read-only.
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

    // Writes pending changes now and syncs every earlier write to the disk before it
    // returns (what the game calls when the child saves). False when the file cannot be
    // written: the changes stay pending and later flushes retry them. Waits briefly for
    // another process's lock.
    static bool Save();
    // The end-of-frame write: pending changes in one cheap commit (not synced to the disk).
    // During an outage it tries the file only when the pause is over. False while changes
    // stay unwritten.
    static bool Flush();
    // Saves, then closes the file and empties the cache; the next call reopens it. It always
    // closes: when the final save fails, the unsaved changes are dropped with a warning and
    // the result is false. Also run at process exit.
    static bool Close();

    // False while the settings file cannot be written (changes are then held in memory).
    static bool fileWritable();
    // Writes that failed since the store was opened.
    static int failedWriteCount();
    // Keys set or deleted since the last successful write.
    static std::size_t dirtyCount();
    // Anything to write, a pending DeleteAll included.
    static bool hasUnsavedChanges();
    // prefs.sqlite in the current data folder.
    static std::filesystem::path storePath();
};

}  // namespace engine
