/*
 * Sets up the editor's shared flags and references, then keeps the recent-touch window running.
 * `Awake` claims the instance and finds the two HUD controls, and `Start` fills the preview,
 * records the first run and starts the greeting. From then on `NotePieceTouch` raises flags and a
 * counter, and `Update` compares that counter with its last value to time when the flags drop. The
 * panel routines and the zoom setters act only when called from elsewhere.
 */
#include "game/foundation/EditorState.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/NullReferenceException.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/ImageUtil.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/ZoomCapTarget.h"
#include "game/foundation/ZoomLimitTarget.h"

namespace blockbox {

using engine::Ref;

engine::Ref<EditorState> EditorState::instance;

namespace {

// A button ignores taps for this long after the last accepted touch on a piece.
constexpr float kRecentTouchWindow = 0.5f;

// A free function holding its own reference, so the routine can find out after the yield that the
// state has been destroyed instead of touching a dead object. Either control may also be null,
// when `FindPanelControl` found nothing.
engine::Coroutine DisableControlsRoutine(Ref<EditorState> state) {
    co_yield nullptr;
    if (state) {
        if (state->panelBlockedA) {
            state->panelBlockedA->SetEnabled(false);
        }
        if (state->panelBlockedB) {
            state->panelBlockedB->SetEnabled(false);
        }
    }
}

// The controls come back before the first wait; the second that follows only delays whoever waits
// for the routine to end.
engine::Coroutine EnableControlsRoutine(Ref<EditorState> state) {
    if (state) {
        if (state->panelBlockedA) {
            state->panelBlockedA->SetEnabled(true);
        }
        if (state->panelBlockedB) {
            state->panelBlockedB->SetEnabled(true);
        }
    }
    co_yield engine::WaitForSeconds(1.0f);
}

engine::Coroutine GreetingRoutine() {
    co_yield engine::WaitForSeconds(1.0f);
    MakerBridge::GuideShowIdle(FoundationNames::editorGreetingKey);
}

}  // namespace

// ---- messages -----------------------------------------------------------------------------

void EditorState::Awake() {
    if (!instance) {
        instance = Ref<EditorState>(this);
    }
    pendingShift = engine::Vector3::zero();
    engine::QualitySettings::SetQualityLevel(3, true);
    boardTouchEnabled = true;
    // Looked up last: a scene without its HUD objects still gets a working board.
    panelBlockedA =
        FindPanelControl(FoundationNames::firstHudTag, FoundationNames::firstHudControlType);
    panelBlockedB =
        FindPanelControl(FoundationNames::secondHudTag, FoundationNames::secondHudControlType);
}

void EditorState::Start() {
    markerScale = engine::Vector3(0.15f, 0.15f, 0.15f);
    // The capture made by the screen that opened the editor.
    if (Ref<engine::Texture2D> shot = MakerBridge::Shot(0)) {
        // The sprite is assigned before the image is shown, so no empty image appears. Without a
        // capture the image is left as the scene has it.
        snapshotImage->sprite = ImageUtil::TextureToSprite(shot);
        snapshotImage->gameObject()->SetActive(true);
    }
    FeedbackPopup::instance->ShowAt(captureImage->gameObject(), captureImage->gameObject(),
                                    snapshotImage->gameObject());
    // The stored key is written at once, so `firstEditorRun` is true for this editor scene only
    // and false at the next start.
    if (!PrefsStore::GetBool(SettingsKeys::editorFirstRunDoneKey)) {
        firstEditorRun = true;
        PrefsStore::SetBool(SettingsKeys::editorFirstRunDoneKey, true);
    }
    StartCoroutine(GreetAfterDelay());
}

void EditorState::Update() {
    // Comparing counts catches touches made since the last frame and restarts the window before
    // the check below, which would otherwise clear flags `NotePieceTouch` has just set. With the
    // last touch timed at 10.0 s, the flags survive 10.5 s and drop on the first frame after it.
    if (touchCount != lastTouchCount) {
        lastTouchTime = engine::Time::time();
    }
    lastTouchCount = touchCount;
    if (engine::Time::time() - lastTouchTime > kRecentTouchWindow) {
        SetRecentTouchFlags(false);
    }
}

// ---- operations ---------------------------------------------------------------------------

engine::Coroutine EditorState::GreetAfterDelay() {
    return GreetingRoutine();
}

engine::Vector3 EditorState::GetMarkerScale() {
    return markerScale;
}

void EditorState::EnableAltCamera() {
    useAltCamera = true;
}

void EditorState::DisableAltCamera() {
    useAltCamera = false;
}

void EditorState::ApplyControllerValue() {
    // Truncated toward zero, as the controls take whole numbers.
    auto value = static_cast<int>(std::trunc(controllerValue));
    const engine::GameObject& manager = *gameObjectPtr();
    ZoomLimitTarget* zoom = FindOnObject<ZoomLimitTarget>(manager);
    if (!zoom) {
        throw engine::NullReferenceException("EditorState: no zoom-limit control on " +
                                             manager.name);
    }
    // Applied before the zoom-cap control is looked up, so if that one is missing the limit has
    // already changed when the exception is thrown.
    zoom->SetZoomLimit(value);
    ZoomCapTarget* camera = FindOnObject<ZoomCapTarget>(manager);
    if (!camera) {
        throw engine::NullReferenceException("EditorState: no zoom-cap control on " + manager.name);
    }
    camera->SetZoomCap(value);
}

void EditorState::IncreaseControllerValue() {
    // The test keeps the whole number handed on at 20 or below when stepping up: 19.4 grows to
    // 20.4, which truncates to 20, and 19.5 stays and gives 19. The default of 20 is just applied
    // again.
    if (controllerValue < 19.5f) {
        controllerValue += 1.0f;
    }
    ApplyControllerValue();
}

void EditorState::SetPaintMode(std::string mode) {
    paintMode = std::move(mode);
}

std::string EditorState::GetPaintMode() {
    return paintMode;
}

engine::Coroutine EditorState::DisableControlsNextFrame() {
    // The routine gets a reference to this object rather than running as a member, since the
    // caller that starts it may outlive this state.
    return DisableControlsRoutine(Ref<EditorState>(this));
}

engine::Coroutine EditorState::EnableControls() {
    return EnableControlsRoutine(Ref<EditorState>(this));
}

bool EditorState::IsOverButton(const engine::Vector3& screenPoint) const {
    for (const Ref<engine::GUITexture>& button : overlayButtons) {
        if (button && button->HitTest(screenPoint)) {
            return true;
        }
    }
    return false;
}

void EditorState::SetLockSet(bool locked) {
    // The five flags change together, so clearing the set also releases a lock that another
    // component had set singly.
    inputLocked = locked;
    hudModeLocked = locked;
    panelButtonsLocked = locked;
    numberedButtonsLocked = locked;
    saveButtonLocked = locked;
}

void EditorState::NotePieceTouch() {
    // Raised here and not in `Update`, so buttons already ignore taps in the frame of the touch
    // itself.
    SetRecentTouchFlags(true);
    ++touchCount;
}

void EditorState::SetRecentTouchFlags(bool value) {
    recentTouchTemplate = value;
    recentTouchButtons = value;
    recentTouchSkin = value;
    recentTouchPanel = value;
    recentTouchSave = value;
}

Ref<engine::Behaviour> EditorState::FindPanelControl(const char* tag, const char* typeName) const {
    Ref<engine::GameObject> hud = engine::GameObject::FindWithTag(tag);
    if (!hud) {
        // Missing HUD parts are logged, not thrown, so the editor still starts; callers get null
        // and must test for it.
        engine::Debug::LogError(std::string("EditorState: no HUD object tagged ") + tag +
                                "; its taps stay open while a panel is shown");
        return nullptr;
    }
    Ref<engine::Behaviour> control = hud->GetComponent(typeName).As<engine::Behaviour>();
    if (!control) {
        engine::Debug::LogError(std::string("EditorState: ") + hud->name + " carries no " +
                                typeName + "; its taps stay open while a panel is shown");
    }
    return control;
}

}  // namespace blockbox
