#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A settings read or write that the store could not carry out. The message is SQLite's;
// sqliteCode() is its extended result code (0 when the failure did not come from SQLite).
class PlayerPrefsException : public std::runtime_error {
public:
    explicit PlayerPrefsException(const std::string& what, int sqliteCode = 0)
        : std::runtime_error(what), sqliteCode_(sqliteCode) {}

    int sqliteCode() const { return sqliteCode_; }

private:
    int sqliteCode_;
};

}  // namespace engine
