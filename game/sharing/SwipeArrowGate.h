#pragma once
// The grown-up gate in front of recording. So far it keeps the flag that other screens
// test: `shown` is true while one of its arrows is on screen (the piece-type buttons, the
// palette and the panel buttons ignore taps then). The first gate to wake is `instance`;
// it clears it when it goes.
#include "engine/core/Behaviour.h"

namespace blockbox {

class SwipeArrowGate : public engine::Behaviour {
public:
    static inline engine::Ref<SwipeArrowGate> instance;

    void Start() override;
    void OnDestroy() override;

    bool shown = false;
};

}  // namespace blockbox
