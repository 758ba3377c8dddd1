// Sections: overlay passes; frame; camera pass (cull, sort, draw); stats.
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/GeometryUtility.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GpuResources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Runs a frame in a fixed order: cameras, then overlay passes over the screen, then queued
// captures, and finally visibility messages. A camera pass culls renderers by layer and frustum,
// gathers their draw items in a shared list, sorts them and hands them to RenderDevice. Without a
// context, or with drawing switched off, culling and visibility messages still happen and only the
// GL work is left out. Counts build up in current and are copied to last when the frame ends.
struct OverlayPass {
    int id;
    int order;
    std::function<void()> draw;
};

struct PipelineState {
    std::vector<OverlayPass> overlays;
    // Counts up from 1 and ids are not reused, so an old id cannot remove a newer pass.
    int nextOverlayId = 1;
    std::vector<std::function<void()>> captures;
    RenderStats current;
    RenderStats last;
    std::vector<detail::DrawItem> items;  // reused between cameras
    // Set for the whole of RenderFrame, handlers included, so a nested call is refused.
    bool inFrame = false;
    bool drawing = true;
};

PipelineState& pipeline() {
    static auto* instance = new PipelineState();
    return *instance;
}

// Whether frames reach the GL context.
bool Drawing() {
    return pipeline().drawing && RenderDevice::hasContext();
}

}  // namespace

// ---- overlay passes -----------------------------------------------------------------

int RenderPipeline::AddOverlayPass(std::function<void()> draw, int order) {
    PipelineState& p = pipeline();
    const int id = p.nextOverlayId++;
    p.overlays.push_back({id, order, std::move(draw)});
    // The stable sort keeps passes of equal order in the order they were added: orders 5, 0, 5 run
    // as 0, first 5, second 5.
    std::stable_sort(p.overlays.begin(), p.overlays.end(),
                     [](const OverlayPass& a, const OverlayPass& b) { return a.order < b.order; });
    return id;
}

// An unknown id changes nothing. A pass removed by another pass still runs in the current frame,
// which works on a copy of the list.
void RenderPipeline::RemoveOverlayPass(int id) {
    auto& list = pipeline().overlays;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const OverlayPass& pass) { return pass.id == id; }),
               list.end());
}

void RenderPipeline::QueueCapture(std::function<void()> capture) {
    pipeline().captures.push_back(std::move(capture));
}

// ---- frame --------------------------------------------------------------------------

void RenderPipeline::RenderFrame() {
    PipelineState& p = pipeline();
    if (p.inFrame) {
        Debug::LogWarning("RenderPipeline.RenderFrame called while rendering; skipped");
        return;
    }
    p.inFrame = true;
    p.current = RenderStats{};
    // Read once, so switching drawing off in the middle of a frame does not cancel its overlays
    // and captures.
    const bool gl = Drawing();
    // Asks for the context alone, so dropped GL objects are deleted even while drawing is off.
    // Cached state is forgotten because other code may have used GL since the last frame.
    if (RenderDevice::hasContext()) {
        detail::DeleteDroppedObjects();
        RenderDevice::InvalidateState();
    }
    for (Renderer* renderer : Renderer::all()) {
        // Cleared before any camera runs; RenderCamera sets it, and the end of the frame compares
        // it with isVisible.
        renderer->seenThisFrame = false;
    }

    // Cameras by depth; a camera removed by a handler mid-frame is skipped by its Ref.
    for (const Ref<Camera>& camera : Camera::allCameras()) {
        if (Camera* c = camera.get()) {
            c->Render();
        }
    }

    if (gl) {
        // Overlays over the whole screen, in pixels.
        RenderDevice::BindTarget(nullptr);
        RenderDevice::SetDepthTestEnabled(false);
        GL::invertCulling = false;
        std::vector<OverlayPass> passes = p.overlays;  // a pass may add or remove passes
        for (const OverlayPass& pass : passes) {
            GL::PushMatrix();
            GL::LoadPixelMatrix();
            // A pass that throws is logged, and the passes and captures after it still run.
            try {
                pass.draw();
            } catch (const std::exception& error) {
                Debug::LogException(error.what(), "overlay pass");
            } catch (...) {
                Debug::LogException("unknown exception", "overlay pass");
            }
            GL::Flush();
            GL::PopMatrix();
            // A pass may have bound another target, so the next one starts on the screen again.
            RenderDevice::BindTarget(nullptr);
        }
        RenderDevice::SetDepthTestEnabled(true);
        // Captures read the finished screen.
        std::vector<std::function<void()>> captures;
        // Taking the list out first lets a capture queue another; the new one waits for the next
        // frame.
        captures.swap(p.captures);
        for (auto& capture : captures) {
            capture();
        }
        // Leave the active render texture bound for code that draws between frames.
        RenderDevice::BindTarget(RenderTexture::active().get());
        RenderDevice::SubmitFrame();
    } else if (!p.captures.empty()) {
        Debug::LogWarning(std::string("ScreenCapture: ") +
                          (RenderDevice::hasContext() ? "drawing is off; " : "no GL context; ") +
                          std::to_string(p.captures.size()) + " screenshot(s) skipped");
        // Skipped captures are dropped and not kept for a later frame.
        p.captures.clear();
    }

    // Visibility messages last, so handlers see a finished frame. Collect first: a
    // handler may destroy renderers.
    std::vector<Ref<Renderer>> changed;
    for (Renderer* renderer : Renderer::all()) {
        // Only changes are sent: a visible renderer that no camera saw this frame gets false, one
        // seen again gets true.
        if (renderer->seenThisFrame != renderer->isVisible()) {
            changed.emplace_back(renderer);
        }
    }
    for (const Ref<Renderer>& renderer : changed) {
        if (Renderer* r = renderer.get()) {
            r->SetVisible(r->seenThisFrame);
        }
    }
    // Copied after the handlers, so during visibility messages lastFrameStats still shows the
    // previous frame.
    p.last = p.current;
    p.inFrame = false;
}

// ---- camera pass --------------------------------------------------------------------

namespace {

void SendPreRender(Camera& camera) {
    // The targets are collected first because a handler may add or remove components, which would
    // upset a loop over the live list.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : camera.gameObjectPtr()->components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            if (behaviour->isActiveAndEnabled()) {
                targets.emplace_back(behaviour);
            }
        }
    }
    for (const auto& target : targets) {
        if (Behaviour* behaviour = target.get()) {
            World::SafeCall(*behaviour, [behaviour] { behaviour->OnPreRender(); });
        }
    }
}

// A blending shader makes an item transparent whatever its queue; without a shader the queue alone
// decides.
bool Transparent(const detail::DrawItem& item) {
    return item.queue > RenderQueue::kTransparentQueueStart ||
           (item.material->shader() && item.material->shader()->blend() != BlendMode::Opaque);
}

// Opaque first by queue, grouped by shader and material (fewer state changes); then
// transparent by queue, sorting layer, order in layer and distance, far first.
void SortItems(std::vector<detail::DrawItem>& items) {
    auto middle = std::stable_partition(items.begin(), items.end(),
                                        [](const detail::DrawItem& i) { return !Transparent(i); });
    std::sort(items.begin(), middle, [](const detail::DrawItem& a, const detail::DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        const Shader* sa = a.material->shader().get();
        const Shader* sb = b.material->shader().get();
        if (sa != sb) {
            // Address order means nothing in itself and may differ between runs; it only brings
            // equal shaders together.
            return sa < sb;
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        if (a.mainTexture != b.mainTexture) {
            return a.mainTexture < b.mainTexture;
        }
        // Nearest first, 3 before 8, so the depth test can reject hidden fragments behind.
        return a.distance < b.distance;
    });
    // Blending depends on order, so material is not a key here. Items equal in every key stay in
    // the order they were collected.
    std::stable_sort(middle, items.end(), [](const detail::DrawItem& a, const detail::DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.sortingLayerValue != b.sortingLayerValue) {
            return a.sortingLayerValue < b.sortingLayerValue;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.distance > b.distance;
    });
}

}  // namespace

void RenderPipeline::RenderCamera(Camera& camera) {
    PipelineState& p = pipeline();
    const bool gl = Drawing();
    if (gl) {
        // Runs before the matrices are read, so a handler that moves the camera affects this very
        // pass.
        SendPreRender(camera);
    }
    // The right-hand matrix applies first: world to camera, then camera to clip space. Culling and
    // drawing share this one result.
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const auto planes = GeometryUtility::CalculateFrustumPlanes(viewProjection);
    auto& items = p.items;
    items.clear();
    const int mask = camera.cullingMask;
    int visible = 0;
    for (Renderer* renderer : Renderer::all()) {
        const GameObject* owner = renderer->gameObjectPtr();
        // The & 31 keeps the shift within the mask's 32 bits; layer 5 tests bit value 32.
        if ((mask & (1 << (owner->layer & 31))) == 0) {
            continue;
        }
        if (!GeometryUtility::TestPlanesAABB(planes, renderer->bounds())) {
            continue;
        }
        renderer->seenThisFrame = true;
        ++visible;
        if (gl) {
            renderer->CollectDraws(camera, items);
        }
    }
    // Summed over cameras, so a renderer seen by two of them counts twice.
    p.current.renderersVisible += visible;
    if (!gl) {
        return;
    }
    p.current.camerasRendered++;

    const RenderTexture* target = camera.targetTexture.get();
    // Must come before SetViewport, since binding resets the viewport to the whole target.
    RenderDevice::BindTarget(target);
    const Rect pixels = camera.pixelRect();
    RenderDevice::SetViewport(pixels);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            RenderDevice::Clear(true, true, camera.backgroundColor, pixels);
            break;
        case CameraClearFlags::Depth:
            // Colours stay, so this camera draws on top of what is already there, while the fresh
            // depth keeps older geometry from hiding it.
            RenderDevice::Clear(false, true, camera.backgroundColor, pixels);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    SortItems(items);
    RenderDevice::SetDepthTestEnabled(true);
    RenderDevice::BeginPass(viewProjection);
    for (const detail::DrawItem& item : items) {
        // The result is ignored: an item that cannot be drawn is passed over and the rest go on.
        RenderDevice::DrawMesh(*item.mesh, item.subMesh, *item.material, item.model,
                               item.mainTexture);
    }
    items.clear();
    // GL drawing after a camera sees its matrices, as in a post-render hook.
    GL::LoadProjectionMatrix(camera.projectionMatrix());
    GL::SetModelview(camera.worldToCameraMatrix());
    RenderDevice::BindTarget(RenderTexture::active().get());
}

// RenderCamera asks for this anew on each call, so a change takes hold with the next camera.
void RenderPipeline::SetDrawingEnabled(bool enabled) {
    pipeline().drawing = enabled;
}

bool RenderPipeline::drawingEnabled() {
    return pipeline().drawing;
}

// ---- stats --------------------------------------------------------------------------

const RenderStats& RenderPipeline::lastFrameStats() {
    return pipeline().last;
}

// RenderDevice adds its counts here. Draws made between frames land here too and are wiped when
// the next RenderFrame starts.
RenderStats& RenderPipeline::currentStats() {
    return pipeline().current;
}

}  // namespace engine
