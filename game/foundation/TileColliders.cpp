/*
 * Switches the box colliders of a page of tiles, taking each tile's slot number from its object
 * name. DisableAll turns the page off, and EnableUsed turns on the tiles whose slots the
 * preferences mark as used. EnableUsed turns nothing off, so an unused tile stays off only if it
 * was off before.
 */
#include "game/foundation/TileColliders.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/BrowserTags.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;

int TileColliders::SlotOf(const GameObject& tile) {
    const std::string& name = tile.name;
    int slot = 0;
    // from_chars stops at the first character that is not part of the number, so end must reach
    // the end of the name: "12" gives 12, while "12a", "+3" and an empty name throw. A minus sign
    // is accepted.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), slot);
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) {
        throw std::invalid_argument("a level tile is named '" + name + "', not a slot number");
    }
    return slot;
}

Ref<engine::SpriteRenderer> TileColliders::PartAtOrder(const GameObject& tile, int order) {
    for (engine::Transform* child : tile.transformPtr()->children()) {
        Ref<engine::SpriteRenderer> renderer =
            child->gameObjectPtr()->GetComponent<engine::SpriteRenderer>();
        if (renderer && renderer->sortingOrder == order) {
            return renderer;
        }
    }
    return nullptr;
}

void TileColliders::SetTile(const GameObject& tile, bool enabled) {
    if (Ref<engine::BoxCollider> box = tile.GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(enabled);
    }
}

void TileColliders::SetBadges(const GameObject& tile, bool enabled) {
    for (engine::Transform* child : tile.transformPtr()->children()) {
        GameObject* part = child->gameObjectPtr();
        Ref<engine::SpriteRenderer> renderer = part->GetComponent<engine::SpriteRenderer>();
        if (renderer && renderer->sortingOrder == BrowserTags::badgeOrder) {
            // A badge has a box of its own, just like a tile, so SetTile serves both.
            SetTile(*part, enabled);
        }
    }
}

void TileColliders::DisableAll(const GameObject& page) {
    for (engine::Transform* child : page.transformPtr()->children()) {
        GameObject& tile = *child->gameObjectPtr();
        SetTile(tile, false);
        // Slots up to and including lastBadgelessSlot skip the badge step.
        if (SlotOf(tile) > BrowserTags::lastBadgelessSlot) {
            SetBadges(tile, false);
        }
    }
}

void TileColliders::EnableUsed(const GameObject& page) {
    for (engine::Transform* child : page.transformPtr()->children()) {
        GameObject& tile = *child->gameObjectPtr();
        int slot = SlotOf(tile);
        if (!SlotUsed(slot)) {
            continue;
        }
        SetTile(tile, true);
        if (slot > BrowserTags::lastBadgelessSlot) {
            SetBadges(tile, true);
        }
    }
}

bool TileColliders::SlotUsed(int slot) {
    return PrefsStore::GetBool(SettingsKeys::SlotKey(slot, SettingsKeys::slotUsedKey));
}

}  // namespace blockbox
