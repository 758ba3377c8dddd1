/*
 * Holds presses back until lockSeconds have passed since Start, then enlarges the button slightly
 * on a press and opens the scratch slot.
 */
#include "game/levels/NewLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/levels/LevelRecord.h"
#include "game/levels/SlotOpener.h"

namespace blockbox {

void NewLevelButton::Start() {
    locked = true;
    startTime = engine::Time::time();
}

void NewLevelButton::Update() {
    // The comparison is strict, so a press at exactly 2 s is still ignored.
    if (engine::Time::time() - startTime > lockSeconds) {
        locked = false;
    }
}

void NewLevelButton::OnMouseDown() {
    if (locked) {
        return;
    }
    engine::Transform* own = gameObjectPtr()->transformPtr();
    engine::Vector3 s = own->localScale();
    own->SetLocalScale(engine::Vector3(s.x + 0.1f, s.y + 0.1f, s.z));
    SlotOpener::Open(LevelRecord::ScratchSlot, true);
}

}  // namespace blockbox
