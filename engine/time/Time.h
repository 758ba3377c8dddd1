#pragma once
// Frame timing as the game reads it. The frame loop advances it; tests inject a clock.
#include <functional>

namespace engine {

class Time {
public:
    // Scaled game time of this frame's start, in seconds.
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static double fixedTimeAsDouble();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    // Wall-clock seconds since start-up (or since the injected clock's zero).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static bool inFixedTimeStep();

    // Replaces the wall clock (seconds); an empty function restores the real one.
    static void SetClock(std::function<double()> clock);

    // Frame loop side.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace engine
