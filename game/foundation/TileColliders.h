#pragma once
// The level tiles' colliders as the browser screen switches them: a tile's own box and the
// boxes of its delete badge (a child drawn at the badge's sorting order). Tiles are named by
// their slot number; a used slot's tile takes touches, an unused one's never does.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace blockbox {

class TileColliders {
public:
    TileColliders() = delete;

    // The slot a tile shows; a name that is not a decimal integer throws.
    static int SlotOf(const engine::GameObject& tile);
    // The first child drawn at `order` (the thumbnail holder, the badge); null when none.
    static engine::Ref<engine::SpriteRenderer> PartAtOrder(const engine::GameObject& tile,
                                                           int order);
    static void SetTile(const engine::GameObject& tile, bool enabled);
    // Every child drawn at the badge's order.
    static void SetBadges(const engine::GameObject& tile, bool enabled);
    // Every tile of the page off, and the badges of tiles above the badgeless slots.
    static void DisableAll(const engine::GameObject& page);
    // The tiles of used slots on, with their badges above the badgeless slots.
    static void EnableUsed(const engine::GameObject& page);
    static bool SlotUsed(int slot);
};

}  // namespace blockbox
