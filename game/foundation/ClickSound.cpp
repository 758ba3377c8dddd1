/*
 * Looks up the audio source afresh on every call, so one must exist.
 */
#include "game/foundation/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace blockbox {

void ClickSound::Play() {
    GetComponentInParent<engine::AudioSource>()->PlayOneShot(clip, 1.0f);
}

}  // namespace blockbox
