/*
 * Holds one process-wide set of clocks that the frame loop advances and everything else reads.
 * BeginFrame moves scaled and unscaled time once per frame. BeginFixedStep moves fixed time and
 * makes time() and deltaTime() answer with fixed-step values until EndFixedStep, so the two calls
 * must be paired. The state has no locking, and real time is read from a clock apart from these
 * counters.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    std::function<double()> clock;
};

TimeState& State() {
    // Built on first use, so it is ready even when called from another static's initializer.
    static TimeState state;
    return state;
}

double RealSeconds() {
    using Clock = std::chrono::steady_clock;
    // Set by the first call, so real time counts from the first reading. The steady clock does not
    // jump when the system time is changed.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

float Time::time() {
    return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::deltaTime() {
    // In a fixed step the scale acts only as a switch: at 0.5 this is still the full
    // fixedDeltaTime, at 0 it is 0.
    return State().inFixedStep ? State().fixedDeltaTime * (State().timeScale > 0 ? 1.0f : 0.0f)
                               : State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::smoothDeltaTime() {
    return State().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The lower bound keeps the step above zero, so each fixed step moves time forward.
    State().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
double Time::fixedTimeAsDouble() {
    return State().fixedTime;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max(seconds, 0.0001f);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}
int Time::frameCount() {
    return State().frameCount;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
double Time::realtimeSinceStartupAsDouble() {
    return State().clock ? State().clock() : RealSeconds();
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}
void Time::SetClock(std::function<double()> clock) {
    State().clock = std::move(clock);
}

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = State();
    // The cap applies to unscaled time as well: with the default maximum, a 0.5 s stall advances
    // it by only a third of a second.
    float delta = std::clamp(unscaledDelta, 0.0f, s.maximumDeltaTime);
    s.unscaledDeltaTime = delta;
    s.unscaledTime += delta;
    s.deltaTime = delta * s.timeScale;
    s.time += s.deltaTime;
    // The first frame seeds the average, so it does not climb from zero. Later a smooth value of
    // 0.02 and a delta of 0.04 give 0.016 + 0.008 = 0.024. The test needs frameCount before its
    // increment.
    s.smoothDeltaTime =
        s.frameCount == 0 ? s.deltaTime : s.smoothDeltaTime * 0.8f + s.deltaTime * 0.2f;
    ++s.frameCount;
}

void Time::BeginFixedStep() {
    State().inFixedStep = true;
    State().fixedTime += State().fixedDeltaTime;
}

void Time::EndFixedStep() {
    State().inFixedStep = false;
}

void Time::Reset() {
    // Moved out first, because assigning a fresh TimeState would drop an injected clock.
    auto clock = std::move(State().clock);
    State() = TimeState{};
    State().clock = std::move(clock);
}

}  // namespace engine
