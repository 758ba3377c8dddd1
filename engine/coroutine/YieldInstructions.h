#pragma once
// What a routine can yield: each value says when the routine resumes.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Resume after this many seconds of scaled game time.
struct WaitForSeconds {
    float seconds = 0.0f;
    explicit WaitForSeconds(float s) : seconds(s) {}
};

// Resume after this many seconds of wall-clock time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};

// Resume after this frame has been rendered.
struct WaitForEndOfFrame {};

// Resume after the next fixed step's physics.
struct WaitForFixedUpdate {};

// Resume once the predicate is true (checked once a frame, after Update).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

// Resume once the predicate is false.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

// Base of yieldable objects that decide themselves when they are done.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

// Progress of something running in the background (scene loads, web requests).
class AsyncOperation : public CustomYieldInstruction {
public:
    bool keepWaiting() const override { return !isDone; }
    bool isDone = false;
    float progress = 0.0f;
    bool allowSceneActivation = true;

    // Runs `callback` when done (at once if already done).
    void OnCompleted(std::function<void()> callback);
    void Complete();

private:
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
