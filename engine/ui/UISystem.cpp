/*
 * Registers the UI's per-frame steps with the player loop and its drawing passes with the render
 * pipeline. In a frame, ProcessEvents lays out the canvases and feeds the event system,
 * UpdateAnimations moves fades and scrolling on, PrepareRender rebuilds the world-space meshes,
 * and the overlay passes draw what lies on top of the cameras. The steps are static and find their
 * objects through the active lists of each class.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIElement.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldCanvasMesh.h"

namespace engine {
namespace {
// Tells Install whether the frame systems have already been added.
SystemInstall gInstall;
bool gOverlaysAdded = false;  // drawing passes outlive a reset world
}  // namespace

void UISystem::Install() {
    InputSystem::Install();
    RenderSystem::Install();
    // A repeated call stops here, so no step is added twice.
    if (!gInstall.Join()) {
        return;
    }
    Player::AddSystem(
        FramePhase::Input, [] { GUI::BeginFrame(); }, kGUIFrameOrder);
    Player::AddSystem(
        FramePhase::Input, [] { ProcessEvents(); }, kEventsOrder);
    Player::AddSystem(
        FramePhase::AfterUpdate,
        [] { UpdateAnimations(Time::deltaTime(), Time::unscaledDeltaTime()); }, 0);
    Player::AddSystem(
        FramePhase::Render, [] { PrepareRender(); }, kPrepareRenderOrder);
    // OnGUI's logic runs every frame, drawn or not.
    Player::AddSystem(
        FramePhase::Render,
        [] {
            if (!GUI::dispatchedThisFrame()) {
                GUI::DispatchOnGUI(false);
            }
        },
        1000);
    // Kept apart from gInstall: when the systems have to be added again, the overlay passes are
    // still there, and a second set would draw everything twice.
    if (gOverlaysAdded) {
        return;
    }
    gOverlaysAdded = true;
    RenderPipeline::AddOverlayPass([] { DrawLegacyElements(); }, kLegacyOverlayOrder);
    RenderPipeline::AddOverlayPass([] { DrawOverlayCanvases(); }, kCanvasOverlayOrder);
    RenderPipeline::AddOverlayPass([] { GUI::DispatchOnGUI(true); }, kOnGUIOverlayOrder);
}

bool UISystem::installed() {
    return gInstall.joined();
}

void UISystem::ProcessEvents() {
    // Layout comes before event processing, so pointers are tested against the current rectangles.
    Canvas::ForceUpdateCanvases();
    if (EventSystem* events = EventSystem::EnsureForCanvases()) {
        events->Process();
    }
}

void UISystem::UpdateAnimations(float deltaTime, float unscaledDeltaTime) {
    // The loop runs over a copy of the active list, so a change to that list during an update does
    // not disturb it; the same holds for the scroll rects below.
    auto selectables = Selectable::activeSelectables();
    for (Selectable* selectable : selectables) {
        selectable->UpdateTransition(false);
    }
    Graphic::AdvanceAllFades(deltaTime, unscaledDeltaTime);
    auto scrollRects = ScrollRect::activeScrollRects();
    for (ScrollRect* scrollRect : scrollRects) {
        // Scrolling takes unscaled time, so it keeps moving when the game's time scale is 0.
        scrollRect->UpdateScroll(unscaledDeltaTime);
    }
}

void UISystem::PrepareRender() {
    // Laid out a second time because events, updates and animations may have changed the canvases
    // since ProcessEvents.
    Canvas::ForceUpdateCanvases();
    for (Canvas* canvas : CanvasDrawList::SortedCanvases()) {
        if (!canvas->rootCanvas()->isOverlay()) {
            WorldCanvasMesh::Update(*canvas);
        }
    }
    std::vector<Label*> world;
    for (Label* label : Label::activeLabels()) {
        if (label->isWorldSpace()) {
            world.push_back(label);
        }
    }
    // All labels are built once before any is checked, since a label built late can make an
    // earlier mesh out of date.
    for (Label* label : world) {
        label->UpdateWorldMesh();
    }
    // A label that grew an atlas moved the texture coordinates of those built before it.
    for (Label* label : world) {
        if (!label->worldMeshCurrent()) {
            label->UpdateWorldMesh();
        }
    }
}

void UISystem::DrawLegacyElements() {
    std::vector<GUIElement*> elements = GUIElement::activeElements();
    // Lower depth is drawn first and ends up underneath; equal depths keep their order in the
    // active list.
    std::stable_sort(elements.begin(), elements.end(),
                     [](GUIElement* a, GUIElement* b) { return a->depth() < b->depth(); });
    for (GUIElement* element : elements) {
        element->Draw();
    }
}

void UISystem::DrawOverlayCanvases() {
    for (Canvas* canvas : CanvasDrawList::SortedCanvases()) {
        // The root decides, so a nested canvas is drawn here exactly when its root is an overlay;
        // PrepareRender handles the others.
        if (canvas->rootCanvas()->isOverlay()) {
            CanvasDrawList list(*canvas);
            CanvasBatcher::DrawImmediate(CanvasBatcher::Build(list));
        }
    }
}

}  // namespace engine
