/*
 * Maps a value linearly to a clamped x and y scale: with the default limits 10 gives 5 - 0.5 * 4 =
 * 3, and 30 gives -1, held at 1.
 */
#include "game/foundation/ScalePulse.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace blockbox {

void ScalePulse::SetScaleFromValue(float value) {
    const float s = engine::Mathf::Clamp(maxScale + (value / -20.0f) * (maxScale - minScale),
                                         minScale, maxScale);
    engine::Transform* own = gameObjectPtr()->transformPtr();
    engine::Vector3 scale = own->localScale();
    scale.x = s;
    scale.y = s;
    own->SetLocalScale(scale);
}

}  // namespace blockbox
