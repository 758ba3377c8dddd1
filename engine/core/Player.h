#pragma once
// The frame loop. One frame, in order:
//   Input systems; pending Awake/OnEnable; Start for behaviours that have not started;
//   fixed steps (FixedUpdate, physics systems, WaitForFixedUpdate routines) while the
//   fixed clock is behind; Update; routines; delayed calls; after-update systems
//   (animation, tweens); LateUpdate; the destroy queue; render systems; end-of-frame
//   routines; end-of-frame systems; the destroy queue again (what those destroyed); a
//   requested scene load; flush systems (settings).
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { Input, Physics, AfterUpdate, Render, EndOfFrame, Flush, Shutdown };

class Player {
public:
    // Engine libraries hook into the frame here; lower `order` runs first.
    // Returns an id for RemoveSystem.
    static int AddSystem(FramePhase phase, std::function<void()> system, int order = 0);
    static void RemoveSystem(int id);

    // Runs one frame that lasts `deltaSeconds` of unscaled time.
    static void Step(float deltaSeconds);
    // Runs `frames` frames of `deltaSeconds` each.
    static void Run(int frames, float deltaSeconds);
    static bool inFrame();

    // OnApplicationQuit for every behaviour, shutdown systems (settings flush) once.
    static void Quit();
    // A fresh world (tests): destroys every object, routine and call, drops every system
    // (libraries join again at their next Install) and the exception count, resets time.
    static void ResetWorld();
    // Exceptions logged since the world began (for the scripted runner's strict mode).
    static int exceptionsLogged();
};

}  // namespace engine
