#pragma once
// The garden's ambient sounds for a scene: an object whose AmbientSound plays a bird call
// first and then one of the ambient clips every few seconds, at one random pitch.
#include "engine/core/Ref.h"
#include "game/foundation/AmbientSound.h"

namespace blockbox {

class GardenSounds {
public:
    GardenSounds() = delete;

    static constexpr const char* objectName = "GardenSounds";

    static engine::Ref<AmbientSound> Add();
};

}  // namespace blockbox
