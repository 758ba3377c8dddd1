#include "game/sharing/SwipeArrowGate.h"

#include "engine/core/GameObject.h"

namespace blockbox {

void SwipeArrowGate::Start() {
    instance = GetComponent<SwipeArrowGate>();
}

void SwipeArrowGate::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

}  // namespace blockbox
