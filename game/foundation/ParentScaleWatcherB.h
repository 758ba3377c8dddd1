#pragma once
// The delete pop-up's confirm button.
#include "game/foundation/ParentScaleWatcher.h"

namespace blockbox {

class ParentScaleWatcherB : public ParentScaleWatcher {
protected:
    bool Confirms() const override { return true; }
};

}  // namespace blockbox
