/*
 * Steps through frames in one named coroutine, with playing recording whether it runs. Play and
 * Stop change both together, so a second Play cannot start a second routine. Disabling and
 * enabling hand over through pausedByDisable_, which resumes only an animation that was running.
 */
#include "game/foundation/SpriteQuadAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace blockbox {

using namespace engine;

void SpriteQuadAnimator::Start() {
    if (playOnStart) {
        Play();
    }
}

void SpriteQuadAnimator::OnEnable() {
    if (pausedByDisable_) {
        pausedByDisable_ = false;
        Play();
    }
}

// Deactivation ends the routine; `playing` must follow, or Play could never restart it.
void SpriteQuadAnimator::OnDisable() {
    if (playing) {
        playing = false;
        pausedByDisable_ = true;
    }
}

void SpriteQuadAnimator::Play() {
    if (playing) {
        return;
    }
    playing = true;
    StartCoroutine(Animate(), routineName);
}

void SpriteQuadAnimator::Stop() {
    if (playing) {
        playing = false;
        StopCoroutine(routineName);
    }
}

void SpriteQuadAnimator::GotoAndStop(int index) {
    ShowFrame(index);
    StopAnimation();
}

// frameIndex is not set here; ShowFrame has to store the index if playback is to go on from it.
void SpriteQuadAnimator::GotoAndPlay(int index) {
    ShowFrame(index);
    PlayAnimation();
}

Vector3 SpriteQuadAnimator::GetLossyScale() const {
    Vector3 scale = Vector3::one();
    for (Transform* at = gameObjectPtr()->transformPtr(); at; at = at->parentPtr()) {
        scale = Vector3::Scale(scale, at->localScale());
    }
    return scale;
}

Coroutine SpriteQuadAnimator::Animate() {
    while (true) {
        ShowFrame(frameIndex);
        // With a last index of 2, looping gives 0, 1, 2, 0. During the wait frameIndex already
        // names the next frame.
        if (frameIndex < LastIndex()) {
            ++frameIndex;
        } else if (loop) {
            frameIndex = 0;
        } else {
            Stop();
        }
        // At 25 fps this is 0.04 s; fps is read anew each round.
        co_yield WaitForSeconds(1.0f / static_cast<float>(fps));
    }
}

}  // namespace blockbox
