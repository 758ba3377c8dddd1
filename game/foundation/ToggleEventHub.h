#pragma once
// The two callbacks of the picture view: RaiseOn enters it with a picture, RaiseOff leaves
// it; isOn records which happened last.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace blockbox {

class ToggleEventHub : public engine::Behaviour {
public:
    static inline engine::Ref<ToggleEventHub> instance;

    void Awake() override;
    void RaiseOn(const engine::Ref<engine::Texture>& texture);
    // Throws when no off callback was registered.
    void RaiseOff();

    std::function<void()> offCallback;
    std::function<void(const engine::Ref<engine::Texture>&)> onCallback;
    bool isOn = false;
};

}  // namespace blockbox
