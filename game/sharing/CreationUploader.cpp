/*
 * Captures the board as a thumbnail, flies it to the share button and, as a separate step, posts
 * the board's JSON and picture to the web service. Share starts a chain of coroutines that start
 * one another: LockInput, LockButtons, CaptureSequence, then Finish. CaptureSequence and Finish
 * both wait on `busy`, which the capture, the flight's callback or Recover clears. The capture
 * stays in `thumbnail`, from which Send uploads through UploadLevel. What LockButtons hides in
 * hiddenWhileSaving comes back at the end of UploadLevel or in Recover.
 */
#include "game/sharing/CreationUploader.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/net/MultipartForm.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Text.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/TextureResizer.h"
#include "game/levels/LevelNames.h"
#include "game/sharing/BoardFraming.h"
#include "game/sharing/CreationJson.h"
#include "game/sharing/ServiceAddress.h"
#include "game/sharing/SharePieceText.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/ThumbnailFlight.h"

namespace blockbox {

using engine::Debug;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Screen;
using L = LevelNames;
using N = SharingNames;

namespace {

// Index into N::saveHiddenButtonTags of the button that SetButtonsEnabled skips when includeHidden
// is false: LockButtons disables it with the others, but the later enabling calls leave it off.
// Reordering that array means changing this number.
constexpr int kStaysHidden = 5;  // T6

}  // namespace

// ---- messages ----

void CreationUploader::Start() {
    thumbnailObject = GameObject::FindWithTag(N::thumbnailTag);
    boardPivot = GameObject::FindWithTag(N::pivotTag);
    editorState = EditorState::instance;
    if (auto holder = GameObject::Find(captureCameraName)) {
        captureCamera = holder->GetComponent<engine::Camera>();
    }
    thumbnail = engine::New<engine::Texture2D>(Screen::width() / 3, Screen::height() / 3);
}

// ---- the chain ----

void CreationUploader::Share() {
    StartCoroutine(LockInput());
}

// The lock set here is released by Finish after the flight, or by Recover when the capture fails.
engine::Coroutine CreationUploader::LockInput() {
    if (editorState) {
        editorState->SetLockSet(true);
    }
    co_yield engine::WaitForSeconds(0.2f);
    StartCoroutine(LockButtons());
}

engine::Coroutine CreationUploader::LockButtons() {
    if (hiddenWhileSaving) {
        hiddenWhileSaving->SetActive(false);
    }
    // Has to be true before CaptureSequence starts, because its loop waits only as long as this is
    // set.
    busy = true;
    SetButtonsEnabled(false, true);
    if (auto target = GameObject::FindWithTag(N::shareTargetTag)) {
        targetPosition = target->transform()->position();
    }
    co_yield engine::WaitForSeconds(0.1f);
    StartCoroutine(CaptureSequence());
}

engine::Coroutine CreationUploader::CaptureSequence() {
    StartCoroutine(CaptureThumbnail());
    while (busy) {
        co_yield nullptr;
    }
    co_yield engine::WaitForSeconds(0.1f);
    if (!squareThumbnail) {
        co_return;  // the capture failed and recovered
    }
    busy = true;
    StartCoroutine(Finish());
}

// Zooms the board camera out, lets a frame render, copies the middle third of the screen each way
// and restores the zoom. On a 1200 x 900 screen it reads 400 x 300 pixels from (400, 300), and
// CentredSquare then cuts 300 x 300 out of them.
engine::Coroutine CreationUploader::CaptureThumbnail() {
    capturing = true;
    // CaptureSequence takes a null here, once `busy` has dropped, as the sign of a failed capture.
    squareThumbnail = nullptr;
    auto boardCamera = BoardFraming::BoardCamera();
    auto projector = engine::Camera::main();
    if (!boardCamera || !projector) {
        Recover("no board camera");
        co_return;
    }
    float rememberedSize = boardCamera->orthographicSize;
    int w = Screen::width(), h = Screen::height();
    BoardFraming::ZoomOutToFit(*boardCamera, *projector, BoardFraming::PieceBox(),
                               BoardFraming::CentredSquare(w, h));
    if (captureCamera) {
        captureCamera->backgroundColor = engine::Color(0, 0, 0, 0);
    }
    // The pixels are worth reading only after a frame with the new zoom and background has been
    // drawn.
    co_yield engine::WaitForEndOfFrame();
    thumbnail = engine::New<engine::Texture2D>(w / 3, h / 3);
    thumbnail->ReadPixels(engine::Rect(static_cast<float>(w / 3), static_cast<float>(h / 3),
                                       static_cast<float>(w / 3), static_cast<float>(h / 3)),
                          0, 0);
    thumbnail->Apply();
    if (boardCamera) {
        boardCamera->orthographicSize = rememberedSize;
    }
    if (captureCamera) {
        captureCamera->backgroundColor = engine::Color(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 1);
    }
    capturing = false;
    if (thumbnailObject) {
        if (auto shown = thumbnailObject->GetComponent<engine::GUITexture>()) {
            shown->texture = thumbnail;
        }
    }
    SetButtonsEnabled(true, false);
    squareThumbnail = CentredSquare(*thumbnail);
    if (shotOverlay) {
        shotOverlay->SetActive(true);
    }
    // Comes after squareThumbnail is set, or CaptureSequence could mistake a good capture for a
    // failed one.
    busy = false;
}

// CaptureThumbnail must have raised `capturing` before this runs; otherwise the loop ends at once
// and the indicator is hidden straight away.
engine::Coroutine CreationUploader::HoldBusyIndicator() {
    auto indicator = GameObject::FindWithTag(N::busyIndicatorTag);
    if (indicator) {
        indicator->SetActive(true);
    }
    while (capturing) {
        co_yield nullptr;
    }
    if (indicator) {
        indicator->SetActive(false);
    }
}

engine::Coroutine CreationUploader::Finish() {
    if (shotOverlay) {
        shotOverlay->SetActive(false);
    }
    StartCoroutine(FlyToButton());
    while (busy) {
        co_yield nullptr;
    }
    if (editorState) {
        editorState->SetLockSet(false);
    }
    if (thumbnailReceiver && squareThumbnail) {
        thumbnailReceiver(squareThumbnail);
    }
}

// Clearing `busy` in the callback is what lets Finish go on. The callback tests its own reference
// to the component, since the flight may end after the component has gone.
engine::Coroutine CreationUploader::FlyToButton() {
    FlightSettings settings{targetPosition, flySpeed, N::shareTargetTag,
                            engine::Vector3(0.03f, 0.03f, 0), 8.0f};
    engine::Ref<CreationUploader> self = GetComponent<CreationUploader>();
    co_yield ThumbnailFlight::Fly(thumbnailObject, settings, [self] {
        if (self) {
            self->busy = false;
        }
    });
}

// ---- the upload ----

void CreationUploader::Send() {
    // `uploading` falls on the last line of UploadLevel, so a path added there that returns early
    // would block further uploads.
    if (!uploading) {
        StartCoroutine(UploadLevel());
    }
}

// A failure to build, to get a ticket or to post goes into lastUploadProblem instead of returning,
// so that one common ending reports the outcome and resets the flags.
engine::Coroutine CreationUploader::UploadLevel() {
    uploading = true;
    lastUploadSucceeded = false;
    lastUploadProblem.clear();
    if (boardPivot) {
        engine::Quaternion local = boardPivot->transform()->localRotation();
        local.y = 0.0f;
        boardPivot->transform()->SetLocalRotation(local);
    }
    co_yield engine::WaitForSeconds(0.2f);
    std::optional<std::string> base = ServiceAddress::Base();
    // Registration, once per installation.
    if (!PrefsStore::GetBool(N::registeredKey)) {
        // Without a service, or when registration fails, the default user id is stored and the
        // registered flag stays unset, so the next upload tries again. A failed registration does
        // not stop this upload.
        if (!base) {
            PlayerPrefs::SetString(L::userIdKey, L::defaultUserId);
        } else {
            auto request = ServiceAddress::Get(*base + N::registerPath);
            co_yield request->SendWebRequest();
            std::string id = request->downloadHandler.text();
            // An id has 1 to 64 characters; an answer outside that range is treated like a failed
            // request.
            if (!ServiceAddress::Succeeded(*request) || id.empty() || id.size() > 64) {
                Debug::LogWarning("CreationUploader: registration failed: " +
                                  ServiceAddress::FailureOf(*request));
                PlayerPrefs::SetString(L::userIdKey, L::defaultUserId);
            } else {
                PlayerPrefs::SetString(L::userIdKey, id);
                if (userIdField) {
                    userIdField->text = id;
                }
                PrefsStore::SetBool(N::registeredKey, true);
                Debug::Log("CreationUploader: registered as " + id);
            }
        }
    }
    PlayerPrefs::Save();
    std::string json;
    std::vector<uint8_t> jpeg;
    // JSON and picture are made before a ticket is requested, so a creation that cannot be built
    // costs no ticket.
    try {
        json = BuildShareJson();
        if (!thumbnail) {
            throw std::runtime_error("no capture to send");
        }
        // A new square is cut here, so the texture that Finish gave to thumbnailReceiver is not
        // the one scaled down.
        squareThumbnail = CentredSquare(*thumbnail);
        TextureResizer::Bilinear(squareThumbnail, N::shareImageSize, N::shareImageSize);
        jpeg = squareThumbnail->EncodeToJPG(N::shareJpegQuality);
    } catch (const std::exception& error) {
        lastUploadProblem = error.what();
    }
    if (base && lastUploadProblem.empty()) {
        auto ticketRequest = ServiceAddress::Get(*base + N::ticketPath);
        co_yield ticketRequest->SendWebRequest();
        // The ticket becomes the base name of both uploaded files, hence the check of its
        // characters before use.
        std::string ticket = ticketRequest->downloadHandler.text();
        if (!ServiceAddress::Succeeded(*ticketRequest)) {
            lastUploadProblem = "no ticket: " + ServiceAddress::FailureOf(*ticketRequest);
        } else if (!IsSafeTicket(ticket)) {
            lastUploadProblem = "a ticket that is not 8 letters or digits";
        } else {
            engine::MultipartForm form;
            form.AddField(N::formKindName, N::formKindValue);
            form.AddField(N::formUserIdName, PlayerPrefs::GetString(L::userIdKey));
            form.AddField(N::formUserNameName, PlayerPrefs::GetString(L::userInfoKeyA));
            form.AddField(N::formVersionName, N::formVersionValue);
            form.AddFile(N::formLevelName, json, ticket + N::exportExtension, N::jsonContentType);
            form.AddFile(N::formImageName, jpeg, ticket + N::thumbnailExtension,
                         N::imageContentType);
            auto post = engine::WebRequest::Post(*base + N::uploadPath, form);
            ServiceAddress::Limit(*post);
            co_yield post->SendWebRequest();
            // The body has to match exactly: "ok" followed by a line break counts as refused.
            if (!ServiceAddress::Succeeded(*post) || post->downloadHandler.text() != "ok") {
                lastUploadProblem = "the upload was refused: " + ServiceAddress::FailureOf(*post);
            } else {
                lastUploadSucceeded = true;
            }
        }
    } else if (!base && lastUploadProblem.empty()) {
        lastUploadProblem = "no online service";
    }
    ShowOutcome(lastUploadSucceeded, lastUploadProblem);
    squareThumbnail = nullptr;
    if (hiddenWhileSaving) {
        hiddenWhileSaving->SetActive(true);
    }
    busy = false;
    uploading = false;
}

// ---- helpers ----

bool CreationUploader::IsSafeTicket(const std::string& ticket) {
    if (ticket.size() != static_cast<size_t>(N::ticketLength)) {
        return false;
    }
    for (char c : ticket) {
        // The cast matters because std::isalnum is undefined for a negative char, which a byte
        // above 127 can be.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Pieces for which SharePieceText gives nothing are left out. A screen as high as it is wide
// counts as portrait.
std::string CreationUploader::BuildShareJson() {
    std::vector<std::string> pieces;
    for (const auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        if (auto text = SharePieceText::Of(*piece)) {
            pieces.push_back(*text);
        }
    }
    CreationInfo info = CreationJson::CaptureInfo();
    info.orientation = Screen::height() < Screen::width() ? N::landscapeText : N::portraitText;
    return CreationJson::Build(info, pieces);
}

// Skips half of the spare length on each side: for 400 x 300 the side is 300, x is 200 - 150 = 50
// and y is 0. The source is left unchanged.
engine::Ref<engine::Texture2D> CreationUploader::CentredSquare(const engine::Texture2D& source) {
    int side = std::min(source.width(), source.height());
    int x = engine::Mathf::RoundToInt(source.width() * 0.5f - side * 0.5f);
    int y = engine::Mathf::RoundToInt(source.height() * 0.5f - side * 0.5f);
    auto square = engine::New<engine::Texture2D>(side, side);
    square->SetPixels(source.GetPixels(x, y, side, side));
    square->Apply();
    return square;
}

void CreationUploader::ShowOutcome(bool success, const std::string& problem) {
    if (!success) {
        Debug::LogWarning("CreationUploader: not shared: " + problem);
    }
    if (shareNoticeText) {
        shareNoticeText->text = success ? successText : failureText;
    }
    if (shareNotice) {
        shareNotice->SetActive(true);
    }
}

// Undoes LockInput and LockButtons for a chain that will not reach Finish. Clearing `busy` also
// releases CaptureSequence, which then ends on the null squareThumbnail.
void CreationUploader::Recover(const std::string& what) {
    Debug::LogError("CreationUploader: the share stopped: " + what);
    busy = false;
    capturing = false;
    SetButtonsEnabled(true, false);
    if (hiddenWhileSaving) {
        hiddenWhileSaving->SetActive(true);
    }
    if (editorState) {
        editorState->SetLockSet(false);
    }
}

// Switches only the GUITexture and leaves the object active. The tags are copied, so the erase
// lasts for this call; it needs the array to have more than kStaysHidden entries.
void CreationUploader::SetButtonsEnabled(bool enabled, bool includeHidden) {
    std::vector<std::string> tags(std::begin(N::saveHiddenButtonTags),
                                  std::end(N::saveHiddenButtonTags));
    if (!includeHidden) {
        tags.erase(tags.begin() + kStaysHidden);
    }
    tags.push_back(N::extraShareButtonTag);
    for (const auto& tag : tags) {
        auto button = GameObject::FindWithTag(tag);
        if (auto texture = button ? button->GetComponent<engine::GUITexture>() : nullptr) {
            texture->SetEnabled(enabled);
        }
    }
}

}  // namespace blockbox
