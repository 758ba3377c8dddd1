/*
 * Stores the built model, takes its picture and leaves for the gallery scene. The button methods
 * start coroutines; both save routines store the parts, wait and then chain to FinishRoutine,
 * which captures the thumbnail and leaves the screen. SecondCategory reads a stored setting on
 * each call and decides the save routine, the slot and the thumbnail path. The skipThumbnail flag
 * links the routines: it is set or cleared before FinishRoutine reads it. Start has to run before
 * a save or a tool choice, since it fills buildController.
 */
#include "game/voxel/maker/CreationsGallery.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/NullReferenceException.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Base64.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/PrefsStore.h"
#include "game/levels/LevelNames.h"
#include "game/voxel/maker/AnimatedCreature.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"

using namespace engine;

namespace blockbox {

// ---- engine messages ----------------------------------------------------------------

void CreationsGallery::Start() {
    buildController = GetComponent<VoxelBuildController>();
    Ref<GameObject> holder = GameObject::Find(LevelNames::persistentObjectName);
    if (!holder) {
        throw NullReferenceException("CreationsGallery: no persistent controller");
    }
    persistentController = holder->GetComponent<PersistentController>();
    // The rest only rearranges the stage for the second category; the first keeps the scene's own
    // layout.
    if (!SecondCategory()) {
        return;
    }
    if (secondCategoryObject) {
        secondCategoryObject->SetActive(true);
    }
    if (stage && secondCategoryAnchor) {
        // The anchor's world position is used as the stage's local one, and then the height is
        // replaced: an anchor at (2, 1, 5) puts the stage at (2, 4.3, 5). The result is also kept
        // in stagePosition.
        stage->transform()->SetLocalPosition(secondCategoryAnchor->position());
        secondCategoryAnchor->gameObject()->SetActive(false);
        const Vector3 local = stage->transform()->localPosition();
        stagePosition = Vector3(local.x, 4.3f, local.z);
        stage->transform()->SetLocalPosition(stagePosition);
    }
}

void CreationsGallery::OnEnable() {
    if (!saveButton) {
        return;
    }
    // One listener at a time, so a click never starts two saves.
    Ref<CreationsGallery> self(this);
    saveListener_ = saveButton->onClick.AddListener([self] {
        // The listener holds its own reference and tests it, so a click that comes after the
        // gallery is destroyed does nothing.
        if (self) {
            self->saveButton->interactable = false;
            self->SaveModel();
        }
    });
}

void CreationsGallery::OnDisable() {
    if (saveButton && saveListener_) {
        saveButton->onClick.RemoveListener(saveListener_);
    }
    // A cleared handle keeps a second OnDisable from removing a listener that is already gone.
    saveListener_ = 0;
}

std::shared_ptr<AsyncOperation> CreationsGallery::OpenGallery() {
    // The opened flag of the current category is stored before the scene is looked up, so it is
    // set even when the scene is missing and null is returned.
    PrefsStore::SetBool(
        SecondCategory() ? MakerNames::galleryOpenedKeyB : MakerNames::galleryOpenedKeyA, true);
    if (!SceneManager::HasScene(MakerNames::gallerySceneName)) {
        Debug::LogError(std::string("CreationsGallery: there is no scene named ") +
                        MakerNames::gallerySceneName + " to open");
        return nullptr;
    }
    return SceneManager::LoadSceneAsync(MakerNames::gallerySceneName);
}

bool CreationsGallery::SecondCategory() {
    return PrefsStore::GetBool(MakerNames::modelCategoryKey);
}

// ---- operations ---------------------------------------------------------------------

void CreationsGallery::SaveModel() {
    StartCoroutine(SecondCategory() ? SecondCategorySave() : FirstCategorySave());
}

void CreationsGallery::ShowBusy(bool withText) {
    if (busyPanel) {
        busyPanel->SetActive(true);
    }
    if (withText && statusLabel) {
        statusLabel->text = MakerNames::savingText;
    }
}

// Saves to the first category whatever the stored setting says, and raises the busy panel, which
// SaveModel does not do.
void CreationsGallery::SaveToFirstCategory() {
    ShowBusy(true);
    StartCoroutine(FirstCategorySave());
}

void CreationsGallery::FinishWithThumbnail() {
    ShowBusy(true);
    StartCoroutine(FinishWithThumbnailRoutine());
}

void CreationsGallery::FinishSkippingThumbnail() {
    // Has to be set before the coroutine starts, because FinishRoutine tests it before its first
    // wait.
    skipThumbnail = true;
    ShowBusy(false);
    StartCoroutine(FinishRoutine());
}

void CreationsGallery::SelectAddTool() {
    buildController->tool = VoxelBuildController::Add;
}

void CreationsGallery::SelectRemoveTool() {
    buildController->tool = VoxelBuildController::Remove;
}

void CreationsGallery::SelectPaintTool() {
    buildController->tool = VoxelBuildController::Paint;
}

void CreationsGallery::ShowPanel(int mode) {
    previousPanelMode = panelMode;
    panelMode = mode;
    // Mode 1 shows panelB, 2 shows panelA and 3 shows panelC. Any other mode is recorded in
    // panelMode but leaves the panels as they are.
    const Ref<GameObject>* shown = mode == 1   ? &panelB
                                   : mode == 2 ? &panelA
                                   : mode == 3 ? &panelC
                                               : nullptr;
    if (!shown) {
        return;
    }
    // The addresses of the fields are compared, not the objects, so an unset chosen panel still
    // hides the other two.
    for (const Ref<GameObject>* panel : {&panelA, &panelB, &panelC}) {
        if (*panel) {
            (*panel)->SetActive(panel == shown);
        }
    }
}

void CreationsGallery::PlayIntro() {
    StartCoroutine(IntroRoutine());
}

void CreationsGallery::CapturePredefinedThumbnails() {
    StartCoroutine(PredefinedThumbnailRoutine());
}

void CreationsGallery::LoadThumbnails() {
    StartCoroutine(LoadThumbnailsRoutine());
}

// ---- save routines ------------------------------------------------------------------

void CreationsGallery::LeaveScreen() {
    if (previewPanel) {
        previewPanel->StartOutro();
    } else {
        OpenGallery();
    }
}

Coroutine CreationsGallery::FirstCategorySave() {
    co_yield WaitForFixedUpdate();
    skipThumbnail = false;
    Debug::Log("CreationsGallery: saved models so far " +
               std::to_string(ModelSaves::SavedModelCount()));
    const int slot = ModelSaves::NextSlot();
    // Slot 0 means that there is no slot to save into; the screen is left with nothing stored and
    // no thumbnail taken.
    if (slot == 0) {
        LeaveScreen();
        co_return;
    }
    if (!modelRoot || !buildController) {
        throw NullReferenceException("CreationsGallery: no model to save");
    }
    // Every part is stored before the counter names the slot.
    for (const Ref<VoxelVolume>& volume : modelRoot->GetComponentsInChildren<VoxelVolume>()) {
        if (Ref<VoxelFrame> frame = volume->GetCurrentFrame()) {
            buildController->SavePart(volume, frame->Serialise(), slot);
        }
    }
    // FinishRoutine later takes the thumbnail's slot from SavedModelCount, so the commit has to
    // come before that routine starts.
    ModelSaves::CommitSlot(slot);
    SpawnCreature(slot);
    co_yield WaitForSeconds(0.5f);
    co_yield WaitForFixedUpdate();
    StartCoroutine(FinishRoutine());
}

void CreationsGallery::SpawnCreature(int slot) {
    // The model is already stored at this point, so a missing prefab costs only the living
    // creature and the save goes on.
    if (!persistentController || !persistentController->entryPrefab) {
        Debug::LogWarning("CreationsGallery: no creature entry to bring model " +
                          std::to_string(slot) + " to life");
        return;
    }
    Ref<GameObject> entry =
        Instantiate(persistentController->entryPrefab, persistentController->transform(), false);
    entry->name = MakerNames::savedModelCountKey + std::to_string(slot);
    persistentController->spawnedEntries.push_back(entry);
    entry->SetActive(true);
    // The search includes inactive children, since Activate is what wakes the creature. It loads
    // the parts from storage, so they must have been saved first.
    if (Ref<AnimatedCreature> creature = entry->GetComponentInChildren<AnimatedCreature>(true)) {
        creature->Activate(slot);
    }
}

Coroutine CreationsGallery::SecondCategorySave() {
    co_yield WaitForFixedUpdate();
    skipThumbnail = false;
    // The key is set to 0 and read back below, so this category has a single slot and each save
    // replaces the one before.
    PlayerPrefs::SetInt(MakerNames::secondCategorySlotKey, 0);
    if (!modelRoot || !buildController) {
        throw NullReferenceException("CreationsGallery: no model to save");
    }
    const int slot = PlayerPrefs::GetInt(MakerNames::secondCategorySlotKey, 0);
    for (const Ref<VoxelVolume>& volume : modelRoot->GetComponentsInChildren<VoxelVolume>()) {
        if (Ref<VoxelFrame> frame = volume->GetCurrentFrame()) {
            buildController->SavePartSecondCategory(volume, frame->Serialise(), slot);
        }
    }
    PlayerPrefs::Save();
    co_yield WaitForSeconds(0.5f);
    co_yield WaitForFixedUpdate();
    StartCoroutine(FinishRoutine());
}

Coroutine CreationsGallery::FinishRoutine() {
    // The skipping path marks the work as finished but neither takes a picture nor leaves the
    // screen.
    if (skipThumbnail) {
        PrefsStore::SetBool(MakerNames::finishedKey, true);
        co_return;
    }
    co_yield WaitForFixedUpdate();
    const int slot = SecondCategory() ? PlayerPrefs::GetInt(MakerNames::secondCategorySlotKey, 0)
                                      : ModelSaves::SavedModelCount();
    // The routine waits for the whole capture, because LeaveScreen can start loading another
    // scene, and the picture has to be taken while this one is still there.
    co_yield CaptureThumbnail(slot);
    LeaveScreen();
    PrefsStore::SetBool(MakerNames::finishedKey, true);
}

Coroutine CreationsGallery::FinishWithThumbnailRoutine() {
    co_yield WaitForFixedUpdate();
    // An earlier FinishSkippingThumbnail may have left the flag set, and FinishRoutine would then
    // end without a picture.
    skipThumbnail = false;
    if (predefinedModels) {
        for (int i = 0; i < 3 && i < predefinedModels->transformPtr()->childCount(); ++i) {
            predefinedModels->transformPtr()->GetChild(i)->gameObject()->SetActive(false);
        }
    }
    // Takes down the text and panel that FinishWithThumbnail put up, before the capture starts.
    if (statusLabel) {
        statusLabel->text.clear();
    }
    if (busyPanel) {
        busyPanel->SetActive(false);
    }
    StartCoroutine(FinishRoutine());
}

// ---- thumbnails ---------------------------------------------------------------------

Ref<Texture2D> CreationsGallery::ReadTexture(const Ref<RenderTexture>& source,
                                             const Ref<Camera>& camera) {
    if (!source) {
        throw NullReferenceException("CreationsGallery: no thumbnail texture");
    }
    // With a camera the texture is drawn afresh; without one the pixels are whatever it last held.
    if (camera) {
        camera->Render();
    }
    Ref<Texture2D> texture =
        New<Texture2D>(source->width(), source->height(), TextureFormat::ARGB32, false);
    // ReadPixels reads from the active render texture, so the source is made active for the copy
    // and the previous one is put back for whoever was using it.
    const Ref<RenderTexture> previous = RenderTexture::active();
    RenderTexture::SetActive(source);
    texture->ReadPixels(
        Rect(0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())), 0,
        0);
    texture->Apply();
    RenderTexture::SetActive(previous);
    return texture;
}

Coroutine CreationsGallery::CaptureThumbnail(int slot) {
    co_yield WaitForSeconds(0.1f);
    // The pixels are read at the end of a frame, when its drawing is complete.
    co_yield WaitForEndOfFrame();
    const Ref<Texture2D> texture = ReadTexture(thumbnailTexture, thumbnailCamera);
    ModelSaves::WriteFileAtomically(ModelSaves::ThumbnailPath(SecondCategory(), slot),
                                    texture->EncodeToPNG());
}

Coroutine CreationsGallery::PredefinedThumbnailRoutine() {
    co_yield WaitForEndOfFrame();
    if (!predefinedModels) {
        co_return;
    }
    // Handles at most three models, one at a time. Each is shown, given until the end of a frame
    // to be drawn, read and hidden again, so that two of them never share a picture. Model n is
    // child n - 1 and uses key n - 1.
    for (int n = 1; n <= 3 && n <= predefinedModels->transformPtr()->childCount(); ++n) {
        Ref<GameObject> model = predefinedModels->transformPtr()->GetChild(n - 1)->gameObject();
        model->SetActive(true);
        co_yield WaitForEndOfFrame();
        const std::vector<std::uint8_t> png =
            ReadTexture(predefinedThumbnailTexture, predefinedThumbnailCamera)->EncodeToPNG();
        // Preferences hold text, so the PNG bytes are stored as Base64.
        PlayerPrefs::SetString(MakerNames::predefinedThumbnailKeys[n - 1], Base64::Encode(png));
        model->SetActive(false);
    }
}

Coroutine CreationsGallery::LoadThumbnailsRoutine() {
    // Works on a copy of the list, because the loop runs over many frames and the field could
    // change between them.
    const std::vector<Ref<Image>> images = thumbnailImages;
    const float size = static_cast<float>(MakerNames::thumbnailSize);
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Slots count from 1, so the tile at index 0 shows the thumbnail of slot 1. Only
        // first-category pictures are read.
        const std::string path = ModelSaves::ThumbnailPath(false, static_cast<int>(i) + 1);
        Ref<Texture2D> texture = New<Texture2D>(
            MakerNames::thumbnailSize, MakerNames::thumbnailSize, TextureFormat::ARGB32, false);
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // A missing file gives no bytes and is treated like a damaged one: the tile gets the
        // placeholder.
        const bool loaded = !bytes.empty() && texture->LoadImage(bytes);
        if (!loaded) {
            Debug::LogWarning("CreationsGallery: the thumbnail " + path +
                              " cannot be read; the tile shows the placeholder");
        }
        co_yield nullptr;
        // Tested after the wait, since the image may have been destroyed during that frame.
        if (!images[i]) {
            continue;
        }
        images[i]->sprite =
            loaded ? Sprite::Create(texture, Rect(0, 0, size, size), Vector2(0.5f, 0.5f))
                   : placeholderSprite;
        if (Ref<RectTransform> rect = images[i]->GetComponent<RectTransform>()) {
            rect->SetSizeDelta(Vector2(35, 35));
        }
    }
}

// ---- intro --------------------------------------------------------------------------

Coroutine CreationsGallery::IntroRoutine() {
    if (introAnimator) {
        introAnimator->SetTrigger(MakerNames::introTrigger);
    }
    // Nothing in this routine sets introDone; it has to be set from outside or the coroutine waits
    // forever. A flag that is already true passes at once, and without an animator the wait still
    // applies.
    while (!introDone) {
        co_yield nullptr;
    }
    co_yield WaitForFixedUpdate();
    co_yield nullptr;
}

}  // namespace blockbox
