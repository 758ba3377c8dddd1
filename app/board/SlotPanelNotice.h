#pragma once
// The slot panel's answer when the play-mode switch tells it: it slides out.
#include "engine/core/Behaviour.h"
#include "game/foundation/WidgetNotify.h"

namespace blockbox {

class SlotPanelNotice : public engine::Behaviour, public WidgetNotify {
public:
    void Notify() override;
};

}  // namespace blockbox
