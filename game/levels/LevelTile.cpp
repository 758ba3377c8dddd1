/*
 * Decides whether a release on a tile was a tap and, if so, which slot to open. OnMouseDown
 * records the tile's x, and OnMouseUp compares it and calls OpenTile. OpenTile picks the slot by
 * the parent page's tag, then either shows the empty-stamp panel or loads the editor.
 */
#include "game/levels/LevelTile.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/TileColliders.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/GalleryLevelImport.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/SlotOpener.h"

namespace blockbox {

using engine::GameObject;

void LevelTile::Start() {
    browserObject = GameObject::FindWithTag(BrowserNames::browserTag);
    browserPanel = browserObject;
}

void LevelTile::OnMouseDown() {
    pressed = true;
    pressX = gameObjectPtr()->transformPtr()->position().x;
}

void LevelTile::OnMouseUp() {
    float x = gameObjectPtr()->transformPtr()->position().x;
    // The tile's own x is compared, not the pointer's, as dragging the page carries the tile
    // along. From 1.500 to 1.505 is a tap; from 1.50 to 1.60 is a drag.
    if (std::fabs(pressX - x) < tapTolerance) {
        pressed = false;
    } else if (pressed) {
        return;  // a drag of the page
    }
    OpenTile();
}

void LevelTile::OpenTile() {
    int slot = TileColliders::SlotOf(*gameObjectPtr());
    const engine::Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
    if (parent && parent->gameObjectPtr()->CompareTag(BrowserNames::galleryTilePageTag)) {
        if (stopGalleryImages) {
            stopGalleryImages();
        }
        // The tile's place among its siblings is its index in the downloaded list, so the page's
        // child order must match that list.
        int index = gameObjectPtr()->transformPtr()->GetSiblingIndex();
        std::optional<std::string> text = GalleryText(index);
        if (!text) {
            engine::Debug::LogError("LevelTile: no downloaded level for gallery tile " +
                                    std::to_string(index));
            return;
        }
        if (!GalleryLevelImport::Import(*text)) {
            return;
        }
        slot = LevelRecord::GallerySlot;
    } else {
        // Written before the stamp check, so the setting names the stamp slot even when only the
        // panel opens.
        engine::PlayerPrefs::SetInt(SettingsKeys::currentSlotKey, slot);
    }
    LevelBrowser* browser = Browser();
    if (browser && !browser->stampShown && slot == BrowserNames::stampSlot) {
        if (browser->emptyStampPanel) {
            browser->emptyStampPanel->SetActive(true);
        }
        if (browserPanel) {
            TileColliders::SetTile(*browserPanel, true);
        }
        return;
    }
    engine::Transform* own = gameObjectPtr()->transformPtr();
    engine::Vector3 s = own->localScale();
    own->SetLocalScale(engine::Vector3(s.x + 0.1f, s.y + 0.1f, s.z));
    PrefsStore::SetBool(SettingsKeys::browserOpenedKey, false);
    SlotOpener::LoadEditor(true);
}

std::optional<std::string> LevelTile::GalleryText(int index) {
    engine::Ref<BackKeyController> keeper = BackKeyController::instance;
    // With three texts, indexes 0 to 2 pass; a missing controller counts as an empty list.
    if (!keeper || index < 0 || index >= keeper->LevelTextCount()) {
        return std::nullopt;
    }
    return keeper->GetLevelText(index);
}

LevelBrowser* LevelTile::Browser() const {
    return browserObject ? browserObject->GetComponent<LevelBrowser>().get() : nullptr;
}

}  // namespace blockbox
