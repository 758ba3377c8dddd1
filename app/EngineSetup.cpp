/*
 * Connects the game to the engine's static systems and its one window. Start sets the screen size,
 * installs the systems and then opens the window or headless context; the frame loops call
 * PollEvents before a step, and the windowed one calls Present after it. The windowOpen flag
 * decides whether polling, presenting and closing reach the window. Scripted input passes to
 * InputSimulator, while the pointer picker ties mouse messages to the UI, the main camera and
 * physics.
 */
#include "app/EngineSetup.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseEvents.h"
#include "engine/kits/KitsSystem.h"
#include "engine/kits/UrlOpener.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPicking.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIInputGate.h"
#include "engine/ui/UISystem.h"

namespace blockbox {
namespace {

// True for a headless context too, since both are opened through Window::Open.
bool windowOpen = false;

// The object under the pointer through the main camera, unless the UI has the pointer:
// under it now, or pressed on it (a button that hid itself on press still owns the tap).
engine::GameObject* PickUnderPointer(const engine::Vector2& screenPoint) {
    if (engine::UIInputGate::AnyPointerCaptured() ||
        engine::UIInputGate::IsPointerOverUI(screenPoint)) {
        return nullptr;
    }
    engine::Ref<engine::Camera> camera = engine::Camera::main();
    if (!camera) {
        return nullptr;
    }
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    engine::Ref<engine::Collider> hit = engine::PhysicsPicking::PickCollider(ray);
    return hit ? hit->gameObjectPtr() : nullptr;
}

}  // namespace

void EngineSetup::InstallSystems() {
    engine::InputSystem::Install();
    engine::RenderSystem::Install();
    engine::UISystem::Install();
    engine::AudioSystem::Install();
    engine::PhysicsSystem::Install();
    // Joins the two systems: physics supplies the function that the render system is given for a
    // primitive's collider.
    engine::RenderSystem::SetPrimitiveColliderHook(&engine::PhysicsSystem::AddPrimitiveCollider);
    engine::AnimationSystem::Install();
    engine::TweenSystem::Install();
    engine::NetSystem::Install();
    engine::KitsSystem::Install();
    engine::UrlOpener::Install();
    // A picker that is already set stays in place, whether a caller set it or an earlier install
    // did.
    if (!engine::MouseEvents::hasPicker()) {
        engine::MouseEvents::SetPicker(&PickUnderPointer);
    }
}

bool EngineSetup::Start(const Options& options) {
    engine::Screen::SetSize(options.width, options.height);
    InstallSystems();
    // A second Start with the window open runs the installs again but neither reopens the window
    // nor adds a second event listener.
    if (!windowOpen) {
        if (!engine::Window::Open(options.width, options.height, options.title, options.headless)) {
            // The flag stays false here, so a later Start tries to open the window again; the
            // systems stay installed.
            return false;
        }
        windowOpen = true;
        engine::Window::AddEventListener(
            [](const SDL_Event& event) { engine::Input::HandleSdlEvent(event); });
        engine::Cursor::Reapply();
    }
    return true;
}

void EngineSetup::Stop() {
    if (windowOpen) {
        engine::Window::Close();
        windowOpen = false;
    }
}

bool EngineSetup::hasWindow() {
    return windowOpen;
}

bool EngineSetup::PollEvents() {
    if (windowOpen) {
        return engine::Window::PollEvents();
    }
    // Without a window there is nothing to close, so a loop that tests this result keeps going.
    return true;
}

void EngineSetup::Present() {
    if (windowOpen) {
        engine::Window::SwapBuffers();
    }
}

void EngineSetup::Tap(engine::Vector2 position) {
    engine::InputSimulator::Tap(position);
}

void EngineSetup::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    engine::InputSimulator::Drag(from, to, frames);
}

void EngineSetup::Pinch(engine::Vector2 center, float startDistance, float endDistance,
                        int frames) {
    engine::InputSimulator::Pinch(center, startDistance, endDistance, frames);
}

void EngineSetup::TwoFingerSwipe(engine::Vector2 from, engine::Vector2 to, int frames) {
    engine::InputSimulator::TwoFingerSwipe(from, to, frames);
}

// An unknown name sends no input. Both flags together make a full press, down alone sends only the
// key going down, and any other combination sends the release.
bool EngineSetup::Key(const std::string& name, bool down, bool up) {
    engine::KeyCode key = engine::KeyCodeFromName(name);
    if (key == engine::KeyCode::None) {
        engine::Debug::LogError("Unknown key name '" + name + "'");
        return false;
    }
    if (down && up) {
        engine::InputSimulator::KeyPress(key);
    } else if (down) {
        engine::InputSimulator::KeyDown(key);
    } else {
        engine::InputSimulator::KeyUp(key);
    }
    return true;
}

bool EngineSetup::canCapture() {
    // Game::Run sets the drawing switch after Start, and turns it off for a headless --no-draw
    // run, so the answer is settled only after that.
    return windowOpen && engine::RenderPipeline::drawingEnabled();
}

bool EngineSetup::CaptureScreenshot(const std::string& path) {
    if (!windowOpen) {
        engine::Debug::LogError("No window to capture for " + path);
        return false;
    }
    return engine::ScreenCapture::CaptureScreenshotNow(path);
}

}  // namespace blockbox
