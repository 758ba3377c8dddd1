#pragma once
// A one-shot scene item that undoes a mode choice: clicked, it clears the gate, hides
// itself (its collider and its parent's renderer), switches the mode-target's collider
// off and makes the three mode buttons available again. The buttons and the gate are
// reached by message, so this item knows nothing of their types.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class TagVisibility : public engine::Behaviour {
public:
    void Start() override;
    void OnMouseDown() override;

    // ---- fields ----
    engine::Ref<engine::GameObject> target;
    // Mode B, the share button and mode A, in the order they are made available.
    std::array<engine::Ref<engine::GameObject>, 3> modeButtons;
    engine::Ref<engine::GameObject> gate;
};

}  // namespace blockbox
