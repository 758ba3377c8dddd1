/*
 * Saves the board through a chain of coroutines on one component: it locks the editor, captures,
 * writes the files, then stores the record and shows a preview. Save starts LockInput, which leads
 * through LockButtons to CaptureSequence; that one waits on busy while CaptureThumbnail and
 * ExportLevelFile work, then starts Finish. lastSlot carries the outcome between them: it names
 * the slot of the files and is 0 after a failure. The capture and export steps catch exceptions
 * and hand them to Recover, which clears the flags so that the waiting step wakes up.
 */
#include "game/sharing/CreationSaver.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/ImageUtil.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelThumbnailCache.h"
#include "game/levels/LevelThumbnails.h"
#include "game/levels/PieceRecord.h"
#include "game/sharing/BoardFraming.h"
#include "game/sharing/CreationJson.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/ThumbnailFlight.h"

namespace blockbox {

using engine::Debug;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Screen;
using N = SharingNames;

namespace {

// Both constants are zero-based indices into N::saveHiddenButtonTags: the first is the button the
// thumbnail flies to, the second is skipped when the others come back.
constexpr int kTargetButton = 4;  // T5
constexpr int kStaysHidden = 5;   // T6

// Hands the reference back for use in the same expression; a null one throws, for example "no
// board camera", which the calling step passes to Recover.
template <class T>
engine::Ref<T> Require(const engine::Ref<T>& value, const char* what) {
    if (!value) {
        throw std::runtime_error(std::string("no ") + what);
    }
    return value;
}

// The back key waits while a save runs.
void SetSaving(bool saving) {
    if (Ref<BackKeyController> keeper = BackKeyController::instance) {
        keeper->saving = saving;
    }
}

void WriteBytes(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

// ---- messages ----

void CreationSaver::Awake() {
    if (!instance) {
        instance = GetComponent<CreationSaver>();
    }
}

void CreationSaver::Start() {
    thumbnailObject = GameObject::FindWithTag(N::thumbnailTag);
    boardPivot = GameObject::FindWithTag(N::pivotTag);
    if (auto manager = GameObject::Find(BoardObjectNames::managerObjectName)) {
        levelStore = manager->GetComponent<LevelStore>();
        editorState = manager->GetComponent<EditorState>();
    }
    int side = Screen::width() / 3;
    thumbnail = engine::New<engine::Texture2D>(side, side, engine::TextureFormat::RGB24, false);
    folder = FolderPath();
}

void CreationSaver::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
        // A save cut short by a scene change must not leave the back key waiting.
        SetSaving(false);
    }
}

// ---- the chain ----

void CreationSaver::Save() {
    SetSaving(true);
    StartCoroutine(LockInput());
}

engine::Coroutine CreationSaver::LockInput() {
    if (editorState) {
        editorState->SetLockSet(true);
    }
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, true);
    co_yield engine::WaitForSeconds(0.2f);
    StartCoroutine(LockButtons());
}

engine::Coroutine CreationSaver::LockButtons() {
    // Made anew for each save, so that its side matches the width / 3 that CaptureThumbnail reads,
    // even if the screen changed since Start.
    if (thumbnail) {
        engine::Object::Destroy(thumbnail);
    }
    if (hiddenWhileSaving) {
        hiddenWhileSaving->SetActive(false);
    }
    int side = Screen::width() / 3;
    thumbnail = engine::New<engine::Texture2D>(side, side, engine::TextureFormat::RGB24, false);
    // Raised before CaptureSequence starts, since that step waits only as long as busy is true.
    busy = true;
    if (levelStore) {
        levelStore->savePending = true;
    }
    SetButtonsEnabled(false, true);
    if (auto target = GameObject::FindWithTag(N::saveHiddenButtonTags[kTargetButton])) {
        engine::Vector3 at = target->transform()->position();
        targetPosition = engine::Vector3(at.x, at.y, -0.5f);
    }
    co_yield engine::WaitForSeconds(0.1f);
    StartCoroutine(CaptureSequence());
}

engine::Coroutine CreationSaver::CaptureSequence() {
    StartCoroutine(CaptureThumbnail());
    // During this wait busy is cleared by the end of ExportLevelFile, by the skipFiles exit of
    // CaptureThumbnail or by Recover.
    while (busy) {
        co_yield nullptr;
    }
    co_yield engine::WaitForSeconds(0.1f);
    // A skipFiles run never picks a slot, so 0 is no sign of failure there.
    if (lastSlot == 0 && !skipFiles) {
        co_return;  // the capture or the export failed and recovered
    }
    busy = true;
    StartCoroutine(Finish());
}

engine::Coroutine CreationSaver::CaptureThumbnail() {
    co_yield engine::WaitForEndOfFrame();
    // The slot of an earlier save must not make a failed capture look finished to CaptureSequence.
    lastSlot = 0;
    capturing = true;
    engine::Ref<engine::Camera> boardCamera;
    float rememberedSize = 0.0f;
    try {
        boardCamera = Require(BoardFraming::BoardCamera(), "board camera");
        Require(boardPivot, "board pivot");
        rememberedSize = boardCamera->orthographicSize;
    } catch (const std::exception& error) {
        Recover(error.what());
        co_return;
    }
    // Level the board over 0.1 s.
    float startY = boardPivot->transform()->rotation().y;
    float startTime = engine::Time::time();
    // The eased value is the quaternion's y component, not an angle. The cubic runs smoothly from
    // 0 to 1: from a y of 0.4, t = 0.5 gives 0.2 and t = 1 gives 0, which ends the loop. The pivot
    // is tested on each pass because it may vanish between frames.
    while (boardPivot && std::fabs(boardPivot->transform()->rotation().y) > 0.01f) {
        Quaternion q = boardPivot->transform()->rotation();
        float t = engine::Mathf::Clamp01((engine::Time::time() - startTime) / 0.1f);
        q.y = startY + (0.0f - startY) * (3 * t * t - 2 * t * t * t);
        boardPivot->transform()->SetRotation(q);
        co_yield nullptr;
    }
    try {
        // The loop also ends when the pivot is gone, and it accepts a y within 0.01, so the pivot
        // is required again and the remainder set to 0.
        Require(boardPivot, "board pivot");
        Quaternion level = boardPivot->transform()->rotation();
        level.y = 0.0f;
        boardPivot->transform()->SetRotation(level);
        auto projector = Require(engine::Camera::main(), "main camera");
        int steps = BoardFraming::ZoomOutToFit(
            *boardCamera, *projector, BoardFraming::PieceBox(),
            BoardFraming::MiddleThird(Screen::width(), Screen::height()));
        if (steps < 0) {
            Debug::LogWarning(
                "CreationSaver: the pieces never fitted; the thumbnail shows what it can");
        }
    } catch (const std::exception& error) {
        // The zoom may already have grown the size when the exception came.
        if (boardCamera) {
            boardCamera->orthographicSize = rememberedSize;
        }
        Recover(error.what());
        co_return;
    }
    // The enlarged view must be drawn once before the screen is read, or the square would show the
    // board at the old zoom.
    co_yield engine::WaitForEndOfFrame();
    try {
        // On a 1080 x 1920 screen the side is 360 and the square starts at (360, 780).
        int w = Screen::width(), h = Screen::height(), side = w / 3;
        // Centred like the framing's middle third; a quarter up would miss the pieces on a
        // tall screen.
        thumbnail->ReadPixels(
            engine::Rect(static_cast<float>(w / 3), static_cast<float>((h - side) / 2),
                         static_cast<float>(side), static_cast<float>(side)),
            0, 0);
        thumbnail->Apply();
        // Restored before ExportLevelFile runs, because CreationJson::CaptureInfo writes this
        // camera's size into the export.
        Require(boardCamera, "board camera")->orthographicSize = rememberedSize;
        capturing = false;
        if (thumbnailObject) {
            if (auto shown = thumbnailObject->GetComponent<engine::GUITexture>()) {
                shown->texture = thumbnail;
            }
        }
        SetButtonsEnabled(true, false);
        thumbnailBytes = thumbnail->EncodeToJPG(N::thumbnailJpegQuality);
        // ExportLevelFile will not run in this case, so busy is cleared here for the waiting
        // CaptureSequence.
        if (skipFiles) {
            busy = false;
            co_return;
        }
        WriteThumbnailFile();
    } catch (const std::exception& error) {
        Recover(error.what());
        co_return;
    }
    StartCoroutine(ExportLevelFile());
}

void CreationSaver::WriteThumbnailFile() {
    std::filesystem::create_directories(folder);
    const int current = Require(levelStore, "level store")->GetCurrentSlot();
    const int slot = LevelStore::NextSaveSlot(current);
    WriteBytes(ThumbnailPath(slot), thumbnailBytes.data(), thumbnailBytes.size());
    // Set only once the file is written, so a failed write leaves 0 and CaptureSequence stops.
    lastSlot = slot;
    // A slot past the last one is new: its picture joins the end of the cache.
    const bool appended = current < LevelStore::firstUserSlot &&
                          slot > engine::PlayerPrefs::GetInt(SettingsKeys::lastSlotKey, 0);
    LevelThumbnailCache::StoreSaved(slot, thumbnailBytes, appended);
    // The toolbar's preview and the slot buttons read the picture kept in the settings.
    if (!LevelThumbnails::Store(slot, *thumbnail)) {
        Debug::LogWarning("CreationSaver: the settings keep no picture of slot " +
                          std::to_string(slot));
    }
}

engine::Coroutine CreationSaver::ExportLevelFile() {
    // CaptureThumbnail levelled the world rotation; this levels the local one. Both come before
    // BuildExportText, which captures the board as it stands.
    if (boardPivot) {
        Quaternion local = boardPivot->transform()->localRotation();
        local.y = 0.0f;
        boardPivot->transform()->SetLocalRotation(local);
    }
    co_yield engine::WaitForSeconds(0.2f);
    engine::PlayerPrefs::Save();
    try {
        std::string text = BuildExportText();
        WriteBytes(ExportPath(lastSlot), text.data(), text.size());
    } catch (const std::exception& error) {
        Recover(error.what());
        co_return;
    }
    if (hiddenWhileSaving) {
        hiddenWhileSaving->SetActive(true);
    }
    busy = false;
}

// Has to be started once capturing is true: with the flag down the loop is skipped and the
// indicator is hidden again at once. Recover clears the flag too, so a failed capture also ends
// the wait.
engine::Coroutine CreationSaver::HoldBusyIndicator() {
    auto indicator = GameObject::FindWithTag(N::busyIndicatorTag);
    if (indicator) {
        indicator->transform()->SetLocalRotation(Quaternion::identity());
        indicator->SetActive(true);
    }
    while (capturing) {
        co_yield nullptr;
    }
    if (indicator) {
        indicator->SetActive(false);
    }
}

engine::Coroutine CreationSaver::Finish() {
    // The record goes into the slot the thumbnail was named after.
    if (!levelStore) {
        Recover("no level store");
        co_return;
    }
    levelStore->Save();
    SetSaving(false);
    busy = false;
    StartShowPreview();
}

// The callback holds a Ref to this saver and tests it instead of capturing a bare pointer, so it
// does not rely on the saver still being there.
engine::Coroutine CreationSaver::FlyToButton() {
    FlightSettings settings{targetPosition, flySpeed, N::saveHiddenButtonTags[kTargetButton],
                            engine::Vector3(0.05f, 0.05f, 0), 5.0f};
    engine::Ref<CreationSaver> self = GetComponent<CreationSaver>();
    co_yield ThumbnailFlight::Fly(thumbnailObject, settings, [self] {
        if (self) {
            self->busy = false;
        }
    });
}

// ---- the preview ----

void CreationSaver::StartShowPreview() {
    StartCoroutine(ShowPreview());
}

// The screen is copied at the end of the frame, when it is fully drawn, and before snapshotImage
// is activated over it.
engine::Coroutine CreationSaver::ShowPreview() {
    co_yield engine::WaitForEndOfFrame();
    if (editorState && editorState->snapshotImage) {
        auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
        if (shot) {
            editorState->snapshotImage->sprite = ImageUtil::TextureToSprite(shot);
        }
        editorState->snapshotImage->gameObject()->SetActive(true);
        if (editorState->captureImage && editorState->firstEditorRun &&
            editorState->firstRunSprite) {
            editorState->captureImage->sprite = editorState->firstRunSprite;
            editorState->captureImage->gameObject()->SetActive(true);
        }
    }
    // The picture flies back to what opened the level, and the menu follows.
    Ref<FeedbackPopup> popup = FeedbackPopup::instance;
    if (popup && editorState && editorState->snapshotImage) {
        popup->StartEffect(editorState->snapshotImage->gameObject(), N::popupName,
                           popup->returnPoint);
    }
    SettingsKeys::previewReturned = true;
}

// ---- helpers ----

std::string CreationSaver::FolderPath() {
    return engine::Application::persistentDataPath() + N::saveFolder;
}

std::string CreationSaver::ThumbnailPath(int slot) {
    return FolderPath() + LevelNames::thumbnailFileSeparator + std::to_string(slot) +
           N::thumbnailExtension;
}

std::string CreationSaver::ExportPath(int slot) {
    return (std::filesystem::path(FolderPath()) / (std::to_string(slot) + N::exportExtension))
        .string();
}

std::string CreationSaver::BuildExportText() {
    // Reads the live board, since the level store writes its record only later, in Finish.
    LevelRecord record = LevelStore::CaptureBoard();
    std::vector<std::string> pieces;
    for (int row = 0; row < record.count; ++row) {
        int kind = record.kinds[row];
        // The free piece takes its name from BoardNames and not from PieceKinds::NameOf; a kind
        // without a name is formatted with an empty one.
        const char* name = kind == PieceKinds::kFreePieceKind ? BoardNames::freePieceName
                                                              : PieceKinds::NameOf(kind);
        pieces.push_back(PieceRecord::Format(record, row, name ? name : ""));
    }
    return CreationJson::Build(CreationJson::CaptureInfo(), pieces);
}

// Called from several steps, so it resets everything whichever step failed. Clearing busy wakes
// CaptureSequence, and lastSlot at 0 tells it to stop there. The button at index 5 is not switched
// back on, just as after a completed capture.
void CreationSaver::Recover(const std::string& what) {
    Debug::LogError("CreationSaver: the save stopped: " + what);
    SetSaving(false);
    busy = false;
    capturing = false;
    lastSlot = 0;
    SetButtonsEnabled(true, false);
    if (hiddenWhileSaving) {
        hiddenWhileSaving->SetActive(true);
    }
    if (editorState) {
        editorState->SetLockSet(false);
    }
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, false);
    if (levelStore) {
        levelStore->savePending = false;
    }
}

// The lock passes (false, true) and switches all seven off; later calls pass (true, false) and
// bring back six, leaving index 5 as it is. Only the texture component is switched, not its
// object, and a tag without an object is passed over.
void CreationSaver::SetButtonsEnabled(bool enabled, bool includeSixth) {
    for (int i = 0; i < 7; ++i) {
        if (i == kStaysHidden && !includeSixth) {
            continue;
        }
        auto button = GameObject::FindWithTag(N::saveHiddenButtonTags[i]);
        if (auto texture = button ? button->GetComponent<engine::GUITexture>() : nullptr) {
            texture->SetEnabled(enabled);
        }
    }
}

}  // namespace blockbox
