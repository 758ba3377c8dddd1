/*
 * Adds both offsets to the object's local position and Euler angles, so the nudge is relative to
 * its parent.
 */
#include "game/foundation/StartOffset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace blockbox {

void StartOffset::Start() {
    engine::Transform* own = gameObjectPtr()->transformPtr();
    own->SetLocalPosition(own->localPosition() + positionOffset);
    own->SetLocalEulerAngles(own->localEulerAngles() + rotationOffset);
}

}  // namespace blockbox
