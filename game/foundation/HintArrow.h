#pragma once
// The mark on hint arrows and tiles that a screen notifies when it shows them; showing
// needs nothing of it, callers rely only on the call returning.
#include "engine/core/Behaviour.h"

namespace blockbox {

class HintArrow : public engine::Behaviour {
public:
    void OnShown() {}
};

}  // namespace blockbox
