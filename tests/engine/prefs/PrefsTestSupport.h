#pragma once
// What the prefs tests share: a fixture with a fresh data folder, and a second SQLite
// connection to look at (or interfere with) the settings file from outside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "tests/support/TestSupport.h"

namespace prefstest {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override {
        try {
            engine::PlayerPrefs::Close();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "Close at the end of the test threw: " << error.what();
        }
    }

    // Closes the store so the next call reads the file again.
    static void Reopen() { engine::PlayerPrefs::Close(); }

    std::filesystem::path storeFile() const { return dataDir.path() / "prefs.sqlite"; }

    testsupport::TempDataDir dataDir;
};

// Replaces the clock PlayerPrefs paces its retries by; frames advance it by their length.
class InjectedClock {
public:
    InjectedClock() {
        engine::Time::SetClock([this] { return seconds_; });
    }
    ~InjectedClock() { engine::Time::SetClock({}); }
    InjectedClock(const InjectedClock&) = delete;
    InjectedClock& operator=(const InjectedClock&) = delete;

    // One frame of `delta` seconds on this clock.
    void Frame(float delta = 1.0f / 60.0f) {
        seconds_ += delta;
        engine::Player::Step(delta);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

private:
    double seconds_ = 1000.0;
};

// Runs as a user that folder permissions apply to (the nobody user when the tests run as
// root, who may write anywhere). active() is false when that cannot be had.
class UnprivilegedScope {
public:
    UnprivilegedScope() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        active_ = setegid(65534) == 0 && seteuid(65534) == 0;
        switched_ = active_;
    }
    ~UnprivilegedScope() {
        if (switched_) {
            [[maybe_unused]] int ignored = seteuid(0);
            ignored = setegid(0);
        }
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool switched_ = false;
};

// A connection of its own to a settings file, as another process would have.
class SideConnection {
public:
    explicit SideConnection(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~SideConnection() { sqlite3_close(db_); }
    SideConnection(const SideConnection&) = delete;
    SideConnection& operator=(const SideConnection&) = delete;

    void Execute(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        }
        sqlite3_free(message);
    }

    // The first column of the first row, as text ("" when there is no row).
    std::string QueryText(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return "";
        }
        std::string result;
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }

    int QueryInt(const std::string& sql) {
        std::string text = QueryText(sql);
        return text.empty() ? 0 : std::stoi(text);
    }

private:
    sqlite3* db_ = nullptr;
};

// Files kept aside as damaged in the folder (their WAL companions not counted).
inline std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("prefs.sqlite.corrupt-") && !companion) {
            found.push_back(entry.path());
        }
    }
    return found;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A long Base64-looking text, like the encoded pictures the game keeps in settings.
inline std::string Base64Like(std::size_t length, unsigned seed) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(length, 'A');
    unsigned state = seed * 2654435761u + 1;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        c = alphabet[(state >> 16) % 64];
    }
    return text;
}

}  // namespace prefstest
