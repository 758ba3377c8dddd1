/*
 * Makes sure an object given a mask has a RectTransform.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::OnAttached() {
    RectTransform::Ensure(*gameObjectPtr());
}

}  // namespace engine
