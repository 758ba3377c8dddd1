#include "app/EngineSetup.h"

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"

#if BLOCKBOX_HAS_ENGINE_RENDER
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#endif
#if BLOCKBOX_HAS_ENGINE_INPUT
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseEvents.h"
#endif
#if BLOCKBOX_HAS_ENGINE_UI
#include "engine/ui/UIInputGate.h"
#include "engine/ui/UISystem.h"
#endif
#if BLOCKBOX_HAS_ENGINE_AUDIO
#include "engine/audio/AudioSystem.h"
#endif
#if BLOCKBOX_HAS_ENGINE_PHYSICS
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPicking.h"
#include "engine/physics/PhysicsSystem.h"
#endif
#if BLOCKBOX_HAS_ENGINE_ANIM
#include "engine/anim/AnimationSystem.h"
#endif
#if BLOCKBOX_HAS_ENGINE_TWEEN
#include "engine/tween/TweenSystem.h"
#endif
#if BLOCKBOX_HAS_ENGINE_NET
#include "engine/net/NetSystem.h"
#endif
#if BLOCKBOX_HAS_ENGINE_KITS
#include "engine/kits/KitsSystem.h"
#include "engine/kits/UrlOpener.h"
#endif

namespace blockbox {
namespace {

bool windowOpen = false;

#if BLOCKBOX_HAS_ENGINE_INPUT && BLOCKBOX_HAS_ENGINE_RENDER && BLOCKBOX_HAS_ENGINE_PHYSICS
// The object under the pointer through the main camera, unless the UI has the pointer:
// under it now, or pressed on it (a button that hid itself on press still owns the tap).
engine::GameObject* PickUnderPointer(const engine::Vector2& screenPoint) {
#if BLOCKBOX_HAS_ENGINE_UI
    if (engine::UIInputGate::AnyPointerCaptured() ||
        engine::UIInputGate::IsPointerOverUI(screenPoint)) {
        return nullptr;
    }
#endif
    engine::Ref<engine::Camera> camera = engine::Camera::main();
    if (!camera) {
        return nullptr;
    }
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    engine::Ref<engine::Collider> hit = engine::PhysicsPicking::PickCollider(ray);
    return hit ? hit->gameObjectPtr() : nullptr;
}
#endif

}  // namespace

void EngineSetup::InstallSystems() {
#if BLOCKBOX_HAS_ENGINE_INPUT
    engine::InputSystem::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_RENDER
    engine::RenderSystem::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_UI
    engine::UISystem::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_AUDIO
    engine::AudioSystem::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_PHYSICS
    engine::PhysicsSystem::Install();
#if BLOCKBOX_HAS_ENGINE_RENDER
    engine::RenderSystem::SetPrimitiveColliderHook(&engine::PhysicsSystem::AddPrimitiveCollider);
#endif
#endif
#if BLOCKBOX_HAS_ENGINE_ANIM
    engine::AnimationSystem::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_TWEEN
    engine::TweenSystem::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_NET
    engine::NetSystem::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_KITS
    engine::KitsSystem::Install();
    engine::UrlOpener::Install();
#endif
#if BLOCKBOX_HAS_ENGINE_INPUT && BLOCKBOX_HAS_ENGINE_RENDER && BLOCKBOX_HAS_ENGINE_PHYSICS
    if (!engine::MouseEvents::hasPicker()) {
        engine::MouseEvents::SetPicker(&PickUnderPointer);
    }
#endif
}

bool EngineSetup::Start(const Options& options) {
    engine::Screen::SetSize(options.width, options.height);
    InstallSystems();
#if BLOCKBOX_HAS_ENGINE_RENDER
    if (!windowOpen) {
        if (!engine::Window::Open(options.width, options.height, options.title, options.headless)) {
            return false;
        }
        windowOpen = true;
#if BLOCKBOX_HAS_ENGINE_INPUT
        engine::Window::AddEventListener(
            [](const SDL_Event& event) { engine::Input::HandleSdlEvent(event); });
        engine::Cursor::Reapply();
#endif
    }
#endif
    return true;
}

void EngineSetup::Stop() {
#if BLOCKBOX_HAS_ENGINE_RENDER
    if (windowOpen) {
        engine::Window::Close();
        windowOpen = false;
    }
#endif
}

bool EngineSetup::hasWindow() {
    return windowOpen;
}

bool EngineSetup::PollEvents() {
#if BLOCKBOX_HAS_ENGINE_RENDER
    if (windowOpen) {
        return engine::Window::PollEvents();
    }
#endif
    return true;
}

void EngineSetup::Present() {
#if BLOCKBOX_HAS_ENGINE_RENDER
    if (windowOpen) {
        engine::Window::SwapBuffers();
    }
#endif
}

bool EngineSetup::hasInput() {
#if BLOCKBOX_HAS_ENGINE_INPUT
    return true;
#else
    return false;
#endif
}

bool EngineSetup::Tap(engine::Vector2 position) {
#if BLOCKBOX_HAS_ENGINE_INPUT
    engine::InputSimulator::Tap(position);
    return true;
#else
    (void)position;
    return false;
#endif
}

bool EngineSetup::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
#if BLOCKBOX_HAS_ENGINE_INPUT
    engine::InputSimulator::Drag(from, to, frames);
    return true;
#else
    (void)from, (void)to, (void)frames;
    return false;
#endif
}

bool EngineSetup::Pinch(engine::Vector2 center, float startDistance, float endDistance,
                        int frames) {
#if BLOCKBOX_HAS_ENGINE_INPUT
    engine::InputSimulator::Pinch(center, startDistance, endDistance, frames);
    return true;
#else
    (void)center, (void)startDistance, (void)endDistance, (void)frames;
    return false;
#endif
}

bool EngineSetup::TwoFingerSwipe(engine::Vector2 from, engine::Vector2 to, int frames) {
#if BLOCKBOX_HAS_ENGINE_INPUT
    engine::InputSimulator::TwoFingerSwipe(from, to, frames);
    return true;
#else
    (void)from, (void)to, (void)frames;
    return false;
#endif
}

bool EngineSetup::Key(const std::string& name, bool down, bool up) {
#if BLOCKBOX_HAS_ENGINE_INPUT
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
#else
    (void)name, (void)down, (void)up;
    return false;
#endif
}

bool EngineSetup::canCapture() {
#if BLOCKBOX_HAS_ENGINE_RENDER
    return windowOpen;
#else
    return false;
#endif
}

bool EngineSetup::CaptureScreenshot(const std::string& path) {
#if BLOCKBOX_HAS_ENGINE_RENDER
    if (!windowOpen) {
        engine::Debug::LogError("No window to capture for " + path);
        return false;
    }
    return engine::ScreenCapture::CaptureScreenshotNow(path);
#else
    (void)path;
    return false;
#endif
}

}  // namespace blockbox
