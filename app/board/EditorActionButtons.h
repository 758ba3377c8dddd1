#pragma once
// The editor toolbar's action buttons, made in code under the HUD root: the slot preview
// (a timed save with the slot's thumbnail), snapshot, templates (opening the template
// panel, whose cards choose or cancel), play mode (bringing out the slot panel), the
// on/off switch for piece touches and the two zoom buttons; then the slot panel with its
// slot buttons and the thumbnail capture. The layout places them.
#include "engine/core/GameObject.h"

namespace blockbox {

class EditorHudLayout;

class EditorActionButtons {
public:
    EditorActionButtons() = delete;

    // The slots the slot panel offers: the first level and the first six of the child's.
    static constexpr int slotPanelSlots[7] = {1, 2, 3, 4, 5, 6, 7};

    // Builds them under `root` and hands them to the layout; the template panel must exist.
    static void Build(const engine::Ref<engine::GameObject>& root, EditorHudLayout& layout);
};

}  // namespace blockbox
