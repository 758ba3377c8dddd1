/*
 * Keeps one material in a function-local static; a failed load leaves it null, so the next call
 * tries again.
 */
#include "game/foundation/SharedAtlasMaterial.h"

#include "engine/core/Resources.h"

namespace blockbox {

engine::Ref<engine::Material> SharedAtlasMaterial::Material() {
    static engine::Ref<engine::Material> stored;
    if (!stored) {
        stored = engine::Resources::Load<engine::Material>(materialPath);
    }
    return stored;
}

}  // namespace blockbox
