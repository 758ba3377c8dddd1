/*
 * Tracks which pointers are over and pressing a control, reduces that to one state, and fades the
 * target graphic to that state's colour. The pointer handlers update one of two id sets and then
 * call UpdateTransition, which starts a fade only when the state differs from the one last shown.
 * Interactability is worked out afresh on each query, so a change in it becomes visible at the
 * next UpdateTransition call.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> selectables;
    return selectables;
}
}  // namespace

Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(other.interactable),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic) {}

void Selectable::OnActivated() {
    Registry().push_back(this);
    // Forgetting the shown state forces the next call past its equality test, so the colour is
    // applied at once, without a fade.
    shown_ = false;
    UpdateTransition(true);
}

void Selectable::OnDeactivated() {
    std::erase(Registry(), this);
    // Pointers held or hovering at this moment are forgotten, so the control does not come back
    // looking pressed.
    inside_.clear();
    down_.clear();
}

void Selectable::RemapReferences(const CloneMap& map) {
    if (auto found = map.find(targetGraphic.get()); targetGraphic && found != map.end()) {
        targetGraphic = Ref<Graphic>(dynamic_cast<Graphic*>(found->second));
    }
}

const std::vector<Selectable*>& Selectable::activeSelectables() {
    return Registry();
}

bool Selectable::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at this object, so a group on the control itself counts too.
    for (Transform* at = gameObjectPtr()->transformPtr(); at; at = at->parentPtr()) {
        if (auto group = at->gameObjectPtr()->GetComponent<CanvasGroup>()) {
            if (!group->interactable) {
                return false;
            }
            // Tested after the group's own flag: such a group can still disable the control, but
            // its ancestors cannot.
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    // Dragging off a held control drops the pressed look, and coming back restores it, because the
    // id stays in down_ until release.
    if (isPointerDown() && isPointerInside()) {
        return SelectionState::Pressed;
    }
    if (isPointerInside()) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

Graphic* Selectable::tintTarget() const {
    if (targetGraphic) {
        return targetGraphic.get();
    }
    return gameObjectPtr()->GetComponent<Graphic>().get();
}

void Selectable::UpdateTransition(bool instant) {
    SelectionState state = currentSelectionState();
    if (shown_ && state == shownState_) {
        return;
    }
    // Recorded even when there is nothing to tint, so the same state is not handled again.
    shown_ = true;
    shownState_ = state;
    Graphic* graphic = tintTarget();
    if (transition != Transition::ColorTint || !graphic) {
        return;
    }
    Color target = colors.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            target = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            target = colors.pressedColor;
            break;
        case SelectionState::Selected:
            target = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            target = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    // The multiplier scales alpha as well as the colour channels.
    target = Color(target.r * colors.colorMultiplier, target.g * colors.colorMultiplier,
                   target.b * colors.colorMultiplier, target.a * colors.colorMultiplier);
    graphic->CrossFadeColor(target, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    down_.insert(eventData.pointerId);
    UpdateTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    down_.erase(eventData.pointerId);
    UpdateTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    inside_.insert(eventData.pointerId);
    UpdateTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    inside_.erase(eventData.pointerId);
    UpdateTransition(false);
}

}  // namespace engine
