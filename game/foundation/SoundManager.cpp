/*
 * Keeps one manager as the shared instance and plays its clips through a single source. Awake
 * settles which manager stays, then fills the empty fields; after that each public call ends in
 * PlayClip, which checks source and clip before playing.
 */
#include "game/foundation/SoundManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace blockbox {

void SoundManager::Awake() {
    // The check for itself lets the current instance wake again unharmed. A duplicate leaves
    // before the fields are filled, and only its component is destroyed, not the object it sits
    // on.
    if (instance && instance.get() != this) {
        Destroy(Ref<Object>(this));
        return;
    }
    instance = Ref<SoundManager>(this);
    // A source set in the scene comes first, then one already on the object, and only then a new
    // one. Just the new one has playOnAwake changed.
    if (!audioSource) {
        audioSource = GetComponent<AudioSource>();
    }
    if (!audioSource) {
        audioSource = gameObjectPtr()->AddComponent<AudioSource>();
        audioSource->playOnAwake = false;
    }
    auto fill = [](Ref<AudioClip>& clip, SoundEffect effect) {
        // A clip chosen in the scene is kept.
        if (!clip) {
            clip = SoundEffects::Get(effect);
        }
    };
    fill(selectClearClip, SoundEffect::SelectClear);
    fill(pieceClip, SoundEffect::Piece);
    fill(saveClip, SoundEffect::Save);
    fill(clickClip, SoundEffect::Click);
    fill(popupClip, SoundEffect::Popup);
}

void SoundManager::PlaySelectClearSound() {
    PlayClip(selectClearClip, "select-clear");
}

void SoundManager::PlayPieceSound() {
    PlayClip(pieceClip, "piece");
}

void SoundManager::PlaySaveSound() {
    PlayClip(saveClip, "save");
}

void SoundManager::PlayClickSound() {
    PlayClip(clickClip, "click");
}

void SoundManager::PlayPopupSound() {
    PlayClip(popupClip, "pop-up");
}

// Goes through the named methods, so a change to one of them also applies here.
void SoundManager::Play(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::SelectClear:
            return PlaySelectClearSound();
        case SoundEffect::Piece:
            return PlayPieceSound();
        case SoundEffect::Save:
            return PlaySaveSound();
        case SoundEffect::Click:
            return PlayClickSound();
        case SoundEffect::Popup:
            return PlayPopupSound();
    }
}

void SoundManager::PlayClip(const Ref<AudioClip>& clip, const char* what) {
    // A sound that cannot play must not end the handler that asked for it.
    if (!audioSource) {
        Debug::LogWarning(std::string("SoundManager: no audio source for the ") + what + " sound");
        return;
    }
    if (!clip) {
        Debug::LogWarning(std::string("SoundManager: no clip for the ") + what + " sound");
        return;
    }
    audioSource->PlayOneShot(clip, 1.0f);
}

}  // namespace blockbox
