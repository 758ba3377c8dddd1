#pragma once
// Mode button A: switches the mode target on and makes all three mode buttons unavailable.
#include "game/foundation/ModeButton.h"

namespace blockbox {

class TripleToggle : public ModeButton {
public:
    void Start() override;
    void OnTap() override;

    engine::Ref<engine::GameObject> modeTarget;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::GameObject> share;

protected:
    // The tag of the other toggle.
    virtual const char* OtherTag() const;
};

}  // namespace blockbox
