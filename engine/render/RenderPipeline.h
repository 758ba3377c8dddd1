#pragma once
// The order of a rendered frame: every enabled camera by depth, then the overlay passes
// (UI canvases, OnGUI) over the screen, then captures. Counters for the last frame.
#include <functional>

namespace engine {

class Camera;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int camerasRendered = 0;
    int renderersVisible = 0;
    int materialSwitches = 0;
};

class RenderPipeline {
public:
    // `draw` runs after all cameras, in `order` (lower first), with the screen as target
    // and GL's pixel matrix loaded. Returns an id for RemoveOverlayPass.
    static int AddOverlayPass(std::function<void()> draw, int order = 0);
    static void RemoveOverlayPass(int id);

    // Renders a whole frame now (what the render system does in FramePhase::Render).
    // Skipped when there is no GL context.
    static void RenderFrame();
    // Culls, sorts and draws one camera into its target (Camera::Render calls this).
    // Without a context only culling runs (visibility still follows what it would see).
    static void RenderCamera(Camera& camera);

    // Off: frames cull and send visibility messages as with a context, but draw nothing
    // (a long headless run that captures nothing skips the software rasteriser's work).
    static void SetDrawingEnabled(bool enabled);
    static bool drawingEnabled();

    // Screenshots wait here until the end of the next rendered frame.
    static void QueueCapture(std::function<void()> capture);

    // Counts for the last rendered frame (and the frame in progress).
    static const RenderStats& lastFrameStats();
    static RenderStats& currentStats();
};

}  // namespace engine
