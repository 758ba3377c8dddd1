#pragma once
// Mode button B: as mode button A, with A as its other toggle.
#include "game/foundation/TripleToggle.h"

namespace blockbox {

class TripleToggleB : public TripleToggle {
protected:
    const char* OtherTag() const override;
};

}  // namespace blockbox
