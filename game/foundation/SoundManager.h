#pragma once
// The scene's interface sounds: five one-shot effects on one audio source, reached
// through the static instance. Overlapping calls overlap.
//
// The first live manager of a scene becomes `instance`; a later one removes its own
// component. After a scene load the next scene's manager takes over when it wakes.
// Clips and source the scene leaves unset are filled in when the manager wakes: the
// synthesised SoundEffects and an audio source on the manager's object.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "game/foundation/SoundEffects.h"

namespace blockbox {

class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> instance;

    void Awake() override;

    // The end of every face touch handled by the piece attacher.
    void PlaySelectClearSound();
    // A piece dropped off the board or deleted, a walking figure's hop.
    void PlayPieceSound();
    // The save-and-share button.
    void PlaySaveSound();
    // Piece-type buttons, level-list entries, the replay button.
    void PlayClickSound();
    // The start of the pop-up's flights.
    void PlayPopupSound();
    // The clip of an effect, played the same way.
    void Play(SoundEffect effect);

    // ---- fields (set by the scene, or filled in on waking) ----
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> selectClearClip;
    engine::Ref<engine::AudioClip> pieceClip;
    engine::Ref<engine::AudioClip> saveClip;
    engine::Ref<engine::AudioClip> clickClip;
    engine::Ref<engine::AudioClip> popupClip;

private:
    void PlayClip(const engine::Ref<engine::AudioClip>& clip, const char* what);
};

}  // namespace blockbox
