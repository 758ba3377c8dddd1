#pragma once
// A button's click: plays its clip once on the nearest audio source at or above it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace blockbox {

class ClickSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> clip;

    void Play();
};

}  // namespace blockbox
