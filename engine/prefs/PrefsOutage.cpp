/*
 * Spaces out the tries of a failing write using times the caller passes in: Failed() opens an
 * outage and sets the earliest next try, MayTry() compares against it, and Succeeded() closes it,
 * while the total failure count runs on.
 */
#include "engine/prefs/PrefsOutage.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

bool PrefsOutage::MayTry(double now) const {
    // A clock that went back (a reset or replaced clock) must not hold writes off for good.
    return !active_ || now >= nextTry_ || now < lastFailure_;
}

void PrefsOutage::Failed(double now, const std::string& reason) {
    ++failures_;
    ++failuresThisOutage_;
    reason_ = reason;
    if (!active_) {
        active_ = true;
        delay_ = kFirstRetrySeconds;
        if (!silent_) {
            Debug::LogWarning(
                "PlayerPrefs cannot write the settings file; changes are kept in memory and "
                "written when it can be. " +
                reason);
        }
    } else {
        // Successive failures give pauses of 0.25, 0.5, 1, 2 and 4 seconds, then 4 each time.
        delay_ = std::min(delay_ * 2.0, kLongestRetrySeconds);
    }
    lastFailure_ = now;
    nextTry_ = now + delay_;
}

void PrefsOutage::Succeeded() {
    if (!active_) {
        return;
    }
    if (!silent_) {
        Debug::Log("PlayerPrefs writes the settings file again (after " +
                   std::to_string(failuresThisOutage_) + " failed tries); every change is saved");
    }
    active_ = false;
    delay_ = 0.0;
    failuresThisOutage_ = 0;
}

}  // namespace engine
