#pragma once
// Fades, locks or lets clicks through a whole subtree of UI at once.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    // False: selectables below ignore the pointer.
    bool interactable = true;
    // False: graphics below are not hit by the pointer.
    bool blocksRaycasts = true;
    // True: groups above do not apply below this one.
    bool ignoreParentGroups = false;
};

}  // namespace engine
