#pragma once
// The shared state of the editor scene, on its manager object (FoundationNames::
// managerObjectName): the flags that nearly every touch handler of the board, the HUD, the
// level store, the figures and the sharing screens tests before it acts, the zoom limit of
// the board controls, the selection, the preview images and the on-screen buttons a touch
// is tested against before it reaches the board. Other components set and clear the flags
// directly; this class only keeps the recent-touch window, starts the guide's greeting and
// hands the zoom limit to the controls.
//
// Lock set: inputLocked, hudModeLocked, panelButtonsLocked, numberedButtonsLocked and
// saveButtonLocked; each is tested by a different group of handlers. Recent-touch flags:
// the five recentTouch* flags, set with every accepted piece touch and cleared once more
// than 0.5 s have passed since the last one, so buttons ignore taps right after a touch on
// a piece.
//
// `instance` is set in Awake when no live instance exists and never cleared: after a scene
// change it is null (dead) until the next editor scene's Awake takes over. A later copy
// keeps running.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"
#include "game/foundation/FoundationNames.h"

namespace engine {
class Camera;
class GUITexture;
class Image;
class Sprite;
}  // namespace engine

namespace blockbox {

class BuildPiece;

class EditorState : public engine::Behaviour {
public:
    static engine::Ref<EditorState> instance;

    // ---- flags, in the order the handlers' tables give them ----
    bool inputLocked = false;
    bool boardTouchEnabled = false;  // set in Awake
    bool type20Selected = false;
    bool roundPlaying = false;
    bool readyToOpen = false;
    bool hudModeLocked = false;
    bool recentTouchTemplate = false;
    bool recentTouchButtons = false;
    bool recentTouchSkin = false;
    bool recentTouchPanel = false;
    bool panelButtonsLocked = false;
    bool numberedButtonsLocked = false;
    bool recentTouchSave = false;
    bool saveButtonLocked = false;
    bool levelReady = false;
    bool scatterRunning = false;
    // No piece is being handled and every piece hangs under the board; the walking
    // figures step only while it is set.
    bool boardSettled = true;
    bool hudReady = false;
    bool saveStarted = false;
    // A displacement left for the walking figures, which consume it.
    engine::Vector3 pendingShift;
    int lastTouchCount = 0;
    // Raised by the face picker on every accepted piece touch.
    int touchCount = 0;
    float lastTouchTime = 0.0f;
    std::string paintMode = FoundationNames::defaultPaintMode;
    // Zoom limit of the board controls (stored per slot).
    float controllerValue = 20.0f;
    // HUD behaviours disabled while a panel is open; found in Awake.
    engine::Ref<engine::Behaviour> panelBlockedA;
    engine::Ref<engine::Behaviour> panelBlockedB;
    // While set, piece touches, drops and the figures cast their rays through altCamera.
    bool useAltCamera = false;
    engine::Ref<engine::Camera> altCamera;
    engine::Ref<engine::GameObject> selectedPiece;
    engine::Ref<BuildPiece> selectedBuildPiece;
    bool pieceSelected = false;
    // The on-screen buttons IsOverButton tests (scene-assigned).
    std::vector<engine::Ref<engine::GUITexture>> overlayButtons;
    engine::Ref<engine::Image> snapshotImage;
    engine::Ref<engine::Image> captureImage;
    engine::Ref<engine::Sprite> firstRunSprite;
    // This is the first editor start on the device.
    bool firstEditorRun = false;
    engine::Ref<engine::Transform> popupTarget;
    engine::Vector3 markerScale;  // set in Start

    void Awake() override;
    void Start() override;
    void Update() override;

    // After 1 s, shows the guide idle with the editor greeting; Start runs it.
    virtual engine::Coroutine GreetAfterDelay();
    virtual engine::Vector3 GetMarkerScale();
    virtual void EnableAltCamera();
    virtual void DisableAltCamera();
    // Hands the controller value, truncated toward zero, to the manager object's zoom-limit
    // control and then to its zoom-cap control (ZoomLimitTarget, ZoomCapTarget); throws
    // engine::NullReferenceException when either is missing.
    virtual void ApplyControllerValue();
    // Below 19.5 the value grows by 1; either way it is applied again.
    virtual void IncreaseControllerValue();
    virtual void SetPaintMode(std::string mode);
    virtual std::string GetPaintMode();
    // Routines for the caller to start on itself (they end with it): disable the panel
    // controls one frame later; enable them at once and finish a second later.
    virtual engine::Coroutine DisableControlsNextFrame();
    virtual engine::Coroutine EnableControls();

    // Whether the screen point (pixels, as the mouse position) lies over a live button
    // of overlayButtons; destroyed or unassigned entries are skipped.
    bool IsOverButton(const engine::Vector3& screenPoint) const;

    // The names the walking figures use for these members.
    bool& figuresMayWalk() { return boardSettled; }
    engine::Vector3& boardShift() { return pendingShift; }
    bool& pieceInputLock() { return inputLocked; }
    bool useEditorCamera() const { return useAltCamera; }
    const engine::Ref<engine::Camera>& editorCamera() const { return altCamera; }

    // Sets or clears the whole lock set.
    void SetLockSet(bool locked);
    // What the face picker does on an accepted piece touch: sets the recent-touch flags
    // and counts the touch.
    void NotePieceTouch();

private:
    void SetRecentTouchFlags(bool value);
    void SetPanelControlsEnabled(bool enabled);
    engine::Ref<engine::Behaviour> FindPanelControl(const char* tag, const char* typeName) const;
};

}  // namespace blockbox
