/*
 * Puts an audio source and an AmbientSound on one new object and hands back the AmbientSound, so a
 * caller can still adjust it.
 */
#include "app/foundation/GardenSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/foundation/AmbientClips.h"

namespace blockbox {

using namespace engine;

Ref<AmbientSound> GardenSounds::Add() {
    Ref<GameObject> garden = GameObject::Create(objectName);
    Ref<AudioSource> source = garden->AddComponent<AudioSource>();
    // The source must not start by itself, because AmbientSound decides when a clip plays.
    source->playOnAwake = false;
    source->volume = 0.6f;
    Ref<AmbientSound> ambient = garden->AddComponent<AmbientSound>();
    ambient->firstClip = AmbientClips::Get(AmbientClip::Chirp);
    ambient->clips = AmbientClips::All();
    ambient->randomPitch = true;
    ambient->minWait = 3.0f;
    ambient->maxWait = 9.0f;
    return ambient;
}

}  // namespace blockbox
