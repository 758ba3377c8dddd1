/*
 * Start makes the hidden copy and records its alpha, which Fade needs both as its starting level
 * and to restore the label for the next run.
 */
#include "game/foundation/FloatingLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/NullReferenceException.h"
#include "engine/core/Prefab.h"
#include "engine/time/Time.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void FloatingLabel::Start() {
    if (!labelPrefab) {
        throw engine::NullReferenceException("FloatingLabel: no label prefab");
    }
    engine::Ref<engine::GameObject> copy = engine::Instantiate(labelPrefab);
    copy->transformPtr()->SetPosition(labelPrefab->transformPtr()->position());
    copy->name = WidgetNames::floatingLabelName;
    label = copy->GetComponent<engine::GUITexture>();
    if (!label) {
        throw engine::NullReferenceException("FloatingLabel: the label has no texture");
    }
    label->SetEnabled(false);
    baseAlpha = label->color.a;
}

engine::Coroutine FloatingLabel::Fade() {
    if (!label) {
        co_return;
    }
    label->SetEnabled(true);
    while (label && label->color.a > 0.0f) {
        // Alpha falls by 1 per second, so a label that starts at 0.5 is gone after half a second.
        label->color.a -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    // The label may have been destroyed during a yield, which also ends the loop.
    if (label) {
        label->color.a = baseAlpha;
        label->SetEnabled(false);
    }
}

}  // namespace blockbox
