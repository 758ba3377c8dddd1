#pragma once
// Plays ambient clips on the object's audio source at random intervals: the first clip
// first, then a random one of the pool each round (an empty pool keeps the source's
// clip). A new round starts after a random wait whether or not the clip has finished.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace blockbox {

class AmbientSound : public engine::Behaviour {
public:
    void Start() override;

    // ---- fields ----
    engine::Ref<engine::AudioClip> firstClip;
    std::vector<engine::Ref<engine::AudioClip>> clips;
    // Start picks one pitch in [0.85, 1.5] for the whole run.
    bool randomPitch = false;
    float maxWait = 10.0f;
    float minWait = 1.0f;
    engine::Ref<engine::AudioSource> source;

private:
    engine::Coroutine PlayLoop();
};

}  // namespace blockbox
