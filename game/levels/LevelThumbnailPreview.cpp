/*
 * Picks the slot's stored picture and hands it to the tagged GUI texture or to the presenter on
 * the same object. Start must resolve the store and the target before LoadPreview runs.
 * LoadPreview leaves the picture in thumbnail, from which both show methods take it.
 */
#include "game/levels/LevelThumbnailPreview.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SceneLookup.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelThumbnails.h"
#include "game/levels/ThumbnailPresenter.h"

namespace blockbox {

void LevelThumbnailPreview::Start() {
    levelStore = ComponentOfNamed<LevelStore>(FoundationNames::managerObjectName);
    targetTexture = ComponentOfTagged<engine::GUITexture>(LevelNames::previewTargetTag);
    LoadPreview();
}

ThumbnailPresenter* LevelThumbnailPreview::Presenter() const {
    return FindOnObject<ThumbnailPresenter>(*gameObjectPtr());
}

void LevelThumbnailPreview::LoadPreview() {
    // Without a store the slot keeps its last value, 1 until something changes it.
    if (levelStore) {
        slot = levelStore->GetCurrentSlot();
    }
    // The entry is tested here so that a null from Load below means a broken entry, not an absent
    // one.
    if (engine::PlayerPrefs::GetString(LevelThumbnails::Key(slot), "").empty()) {
        engine::Debug::Log("LevelThumbnailPreview: slot " + std::to_string(slot) +
                           " has no thumbnail; the default one shows");
        if (targetTexture) {
            targetTexture->texture = LevelThumbnails::DefaultThumbnail();
        }
        return;
    }
    // A broken entry is logged by the loader; the button keeps what it showed.
    engine::Ref<engine::Texture2D> loaded = LevelThumbnails::Load(slot);
    if (!loaded) {
        return;
    }
    thumbnail = loaded;
    // firstShow stays set while only the default has shown, so the first stored picture is still
    // set directly, without the flight.
    if (firstShow) {
        ShowPreviewNow();
        firstShow = false;
    } else {
        AnimatePreview();
    }
}

void LevelThumbnailPreview::AnimatePreview() {
    if (ThumbnailPresenter* presenter = Presenter()) {
        StartCoroutine(presenter->PresentThumbnail(thumbnail));
    }
}

void LevelThumbnailPreview::ShowPreviewNow() {
    if (targetTexture) {
        targetTexture->texture = thumbnail;
    }
    if (ThumbnailPresenter* presenter = Presenter()) {
        presenter->Release();
    }
}

}  // namespace blockbox
