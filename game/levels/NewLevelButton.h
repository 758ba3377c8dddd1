#pragma once
// The menu's new-creation button: opens the scratch slot (the last creation or an empty
// board) in the editor. It ignores presses during the first 2 s of its scene.
#include "engine/core/Behaviour.h"

namespace blockbox {

class NewLevelButton : public engine::Behaviour {
public:
    static constexpr float lockSeconds = 2.0f;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;

    bool locked = true;
    float startTime = 0.0f;
};

}  // namespace blockbox
