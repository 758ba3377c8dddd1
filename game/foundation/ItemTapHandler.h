#pragma once
// The share mode button: switches the share target on, disarms all three mode buttons,
// hides itself and starts the online sharer (the component on the uploader object that
// is a ShareStarter).
#include "game/foundation/ModeButton.h"

namespace blockbox {

class ItemTapHandler : public ModeButton {
public:
    void Start() override;
    void OnTap() override;

    engine::Ref<engine::GameObject> uploader;
    engine::Ref<engine::GameObject> modeB;
    engine::Ref<engine::GameObject> modeA;
    engine::Ref<engine::GameObject> shareTarget;
};

}  // namespace blockbox
