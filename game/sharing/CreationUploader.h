#pragma once
// Shares the current creation with the game's web service. Share runs the capture chain
// (lock the editor, hide the toolbar, frame the pieces into the centred square, capture,
// fly the thumbnail to the share button, hand the square picture to `thumbnailReceiver`);
// UploadLevel registers the device once, builds the share JSON and a 256 x 256 JPEG and
// posts both with an upload ticket. The player sees whether the upload worked: only a 2xx
// "ok" answer to the post counts, anything else shows the failure notice.
//
// Sections: messages; the chain in slot order; the upload; helpers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Text;
class Texture2D;
}  // namespace engine

namespace blockbox {

class EditorState;

class CreationUploader : public engine::Behaviour {
public:
    static constexpr const char* captureCameraName = "CaptureCamera";
    static constexpr const char* successText = "Your creation is shared!";
    static constexpr const char* failureText = "Sharing did not work this time. Try again later!";

    void Start() override;
    virtual void Share();
    virtual engine::Coroutine LockInput();
    virtual engine::Coroutine UploadLevel();
    virtual engine::Coroutine LockButtons();
    virtual engine::Coroutine CaptureSequence();
    virtual engine::Coroutine CaptureThumbnail();
    virtual engine::Coroutine HoldBusyIndicator();
    virtual engine::Coroutine Finish();
    virtual engine::Coroutine FlyToButton();

    // One call for a send control: the upload of the last capture.
    void Send();

    // Eight letters or digits, nothing that could reach a path.
    static bool IsSafeTicket(const std::string& ticket);
    // The share JSON of the board as it stands (screen orientation included).
    static std::string BuildShareJson();
    // The centred K x K square of a texture (K the smaller side).
    static engine::Ref<engine::Texture2D> CentredSquare(const engine::Texture2D& source);

    // ---- fields ----
    bool busy = false;
    bool capturing = false;
    engine::Ref<engine::GameObject> thumbnailObject;
    engine::Ref<engine::GameObject> boardPivot;
    engine::Vector3 targetPosition;
    float flySpeed = 2.0f;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::Texture2D> thumbnail;
    engine::Ref<engine::Camera> captureCamera;
    engine::Ref<engine::GameObject> shotOverlay;
    engine::Ref<engine::Text> userIdField;
    engine::Ref<engine::GameObject> hiddenWhileSaving;
    engine::Ref<engine::Texture2D> squareThumbnail;
    std::function<void(const engine::Ref<engine::Texture2D>&)> thumbnailReceiver;
    // Shown after an upload with shareNoticeText telling how it went.
    engine::Ref<engine::GameObject> shareNotice;
    engine::Ref<engine::Text> shareNoticeText;
    // How the last upload ended (false also when nothing was sent).
    bool lastUploadSucceeded = false;
    std::string lastUploadProblem;
    bool uploading = false;

private:
    void Recover(const std::string& what);
    void SetButtonsEnabled(bool enabled, bool includeHidden);
    void ShowOutcome(bool success, const std::string& problem);
};

}  // namespace blockbox
