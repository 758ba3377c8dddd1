#pragma once
// Hooks the UI into the frame (idempotent; the app calls it once at start-up, after or
// before InputSystem::Install and RenderSystem::Install, which it also installs):
//   Input phase, first: OnGUI's once-a-frame flag cleared; then (between the input update
//     and the scene's mouse messages) canvases laid out, the event system fed with this
//     frame's pointers;
//   after Update: colour fades, selectable tints, scroll rect springs and glides;
//   Render phase, before the cameras: canvases laid out again, world-space canvases and
//     labels rebuilt as meshes;
//   overlay passes after the cameras: legacy GUI elements by depth, overlay canvases by
//     sorting order, then OnGUI (which runs without drawing when there is no GL context).
namespace engine {

class UISystem {
public:
    static constexpr int kGUIFrameOrder = -2000;
    static constexpr int kEventsOrder = 0;
    static constexpr int kPrepareRenderOrder = -100;
    static constexpr int kLegacyOverlayOrder = 0;
    static constexpr int kCanvasOverlayOrder = 100;
    static constexpr int kOnGUIOverlayOrder = 200;

    static void Install();
    static bool installed();

    // The steps, for tests that drive them by hand.
    static void ProcessEvents();
    static void UpdateAnimations(float deltaTime, float unscaledDeltaTime);
    static void PrepareRender();
    static void DrawLegacyElements();
    static void DrawOverlayCanvases();
};

}  // namespace engine
