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

#include "game/sharing/CaptureChain.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace blockbox {

class CreationUploader : public CaptureChain {
public:
    static constexpr const char* captureCameraName = "CaptureCamera";
    static constexpr const char* successText = "Your creation is shared!";
    static constexpr const char* failureText = "Sharing did not work this time. Try again later!";

    void Start() override;
    virtual void Share();
    engine::Coroutine LockInput() override;
    virtual engine::Coroutine UploadLevel();
    engine::Coroutine LockButtons() override;
    engine::Coroutine CaptureSequence() override;
    engine::Coroutine CaptureThumbnail() override;
    engine::Coroutine HoldBusyIndicator() override;
    engine::Coroutine Finish() override;
    engine::Coroutine FlyToButton() override;

    // One call for a send control: the upload of the last capture.
    void Send();

    // Eight letters or digits, nothing that could reach a path.
    static bool IsSafeTicket(const std::string& ticket);
    // The share JSON of the board as it stands (screen orientation included).
    static std::string BuildShareJson();
    // The centred K x K square of a texture (K the smaller side).
    static engine::Ref<engine::Texture2D> CentredSquare(const engine::Texture2D& source);

    // ---- fields ----
    engine::Ref<engine::Camera> captureCamera;
    engine::Ref<engine::GameObject> shotOverlay;
    engine::Ref<engine::Text> userIdField;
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
