#pragma once
// The pop-up that asks whether a saved level may be deleted. It grows open and shrinks
// closed; on closing it tells the badge of the tile it was opened for whether to delete.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class ScalePopup : public engine::Behaviour {
public:
    void Start() override;

    // The tile (its name) the pop-up is about.
    virtual void SetItemName(const std::string& name);
    virtual engine::Coroutine Open();
    virtual engine::Coroutine Close(bool confirm);

    // Enabled while the pop-up is open.
    engine::Ref<engine::Behaviour> buttonBehaviour;
    float closedScale = 0.0f;
    float openScale = 1.0f;
    float startTime = 0.0f;
    float duration = 0.5f;
    std::string itemName;
    engine::Ref<engine::GameObject> tilePage;

private:
    void SetChildImages(bool enabled);
    void SetScale(float s);
};

}  // namespace blockbox
