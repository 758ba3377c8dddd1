#pragma once
// The browser's button that opens the scratch slot (the autosave of the last creation); it
// shows only while that slot holds a level and ignores presses while blocked.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace blockbox {

class ScratchButton : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

    bool blocked = true;

private:
    std::uint64_t listener_ = 0;
};

}  // namespace blockbox
