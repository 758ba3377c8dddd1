/*
 * Sets up the audio source, then runs an endless coroutine that picks a clip, plays it and waits.
 * Start must fetch the source before it starts the loop, which uses it at once.
 */
#include "game/foundation/AmbientSound.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace blockbox {

using namespace engine;

void AmbientSound::Start() {
    source = GetComponent<AudioSource>();
    if (randomPitch) {
        source->pitch = Random::Range(0.85f, 1.5f);
    }
    StartCoroutine(PlayLoop());
}

Coroutine AmbientSound::PlayLoop() {
    bool firstRound = true;
    while (true) {
        // Without a firstClip the first round draws from the pool like the others.
        if (firstRound && firstClip) {
            source->clip = firstClip;
        } else if (!clips.empty()) {
            // Relies on the integer Range leaving out its upper bound; with 4 clips the index runs
            // from 0 to 3.
            source->clip = clips[Random::Range(0, static_cast<int>(clips.size()))];
        }
        firstRound = false;
        source->Play();
        co_yield WaitForSeconds(Random::Range(minWait, maxWait));
    }
}

}  // namespace blockbox
