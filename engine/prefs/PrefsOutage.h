#pragma once
// A spell in which the settings file cannot be written (locked by another process, a
// read-only or missing folder, a full disk): when to try again, and its two log lines, one
// as it begins and one when the file takes writes again.
#include <string>

namespace engine {

class PrefsOutage {
public:
    // The wait before the next try doubles from the first to the longest.
    static constexpr double kFirstRetrySeconds = 0.25;
    static constexpr double kLongestRetrySeconds = 4.0;

    bool active() const { return active_; }
    // Whether a write may be tried at `now` (seconds): always outside an outage.
    bool MayTry(double now) const;
    // A write failed at `now`. The first failure of an outage logs one warning (not an
    // error: an unwritable data folder is the device's state, not a fault of the run).
    void Failed(double now, const std::string& reason);
    // A write reached the file; ends an outage with one line.
    void Succeeded();
    // Failed writes since the last Reset.
    int failures() const { return failures_; }
    // What the last failure said.
    const std::string& reason() const { return reason_; }
    // No more log lines (at process exit the log may be gone).
    void Silence() { silent_ = true; }
    void Reset() { *this = PrefsOutage(); }

private:
    bool active_ = false;
    double lastFailure_ = 0.0;
    double nextTry_ = 0.0;
    double delay_ = 0.0;
    int failures_ = 0;
    int failuresThisOutage_ = 0;
    bool silent_ = false;
    std::string reason_;
};

}  // namespace engine
