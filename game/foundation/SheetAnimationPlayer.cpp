/*
 * Steps a frame number through a list on a timer and draws the frame it points at. Play starts the
 * Advance coroutine, which moves frameIndex after each wait; drawing and measuring read the frame
 * through Current and so share its exceptions. The playing flag keeps a second routine from being
 * started beside a running one.
 */
#include "game/foundation/SheetAnimationPlayer.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"

namespace blockbox {

using namespace engine;

Ref<SheetAnimationPlayer> SheetAnimationPlayer::Create() {
    return GameObject::Create(objectName)->AddComponent<SheetAnimationPlayer>();
}

void SheetAnimationPlayer::OnEnable() {
    // Set only when OnDisable interrupted playback, so a stopped player stays stopped. Play begins
    // a new wait, giving the current frame a full 1 / fps seconds again.
    if (pausedByDisable_) {
        pausedByDisable_ = false;
        Play();
    }
}

// Deactivation ends the routine; `playing` must follow, or Play could never restart it.
void SheetAnimationPlayer::OnDisable() {
    if (playing) {
        playing = false;
        pausedByDisable_ = true;
    }
}

void SheetAnimationPlayer::AddFrame(const SheetFramePtr& frame) {
    frames.push_back(frame);
    // Advance counts by frameCount but Current checks frames.size(), so code that edits frames
    // directly must update frameCount too.
    frameCount = static_cast<int>(frames.size());
}

const SheetFrame& SheetAnimationPlayer::Current() const {
    if (frameIndex < 1 || frameIndex > static_cast<int>(frames.size())) {
        throw std::out_of_range("SheetAnimationPlayer: no frame " + std::to_string(frameIndex));
    }
    const SheetFramePtr& frame = frames[static_cast<std::size_t>(frameIndex - 1)];
    if (!frame) {
        throw NullReferenceException("SheetAnimationPlayer: frame " + std::to_string(frameIndex) +
                                     " is missing");
    }
    return *frame;
}

Rect SheetAnimationPlayer::DrawPosition() const {
    const SheetFrame& frame = Current();
    return Rect(position.x, position.y, frame.size().x * scale, frame.size().y * scale);
}

void SheetAnimationPlayer::Draw() {
    Current().Draw(false, DrawPosition());
}

void SheetAnimationPlayer::Play() {
    if (playing) {
        return;
    }
    // Set before the coroutine starts, because Advance ends at once when it is false. frameIndex
    // is not rewound.
    playing = true;
    StartCoroutine(Advance(), routineName);
}

void SheetAnimationPlayer::Stop() {
    if (playing) {
        playing = false;
        StopCoroutine(routineName);
    }
}

float SheetAnimationPlayer::Width() const {
    return Current().size().x * scale;
}

float SheetAnimationPlayer::Height() const {
    return Current().size().y * scale;
}

Coroutine SheetAnimationPlayer::Advance() {
    if (!playing) {
        co_return;
    }
    // Waiting first gives the starting frame its full time: from frame 1, three frames at 30 fps
    // without loop change at 1/30 and 2/30 s and stop at 3/30 s.
    co_yield WaitForSeconds(1.0f / static_cast<float>(fps));
    while (true) {
        if (frameIndex < frameCount) {
            ++frameIndex;
        } else if (loop) {
            frameIndex = 1;
        } else {
            playing = false;
        }
        if (!playing) {
            co_return;
        }
        co_yield WaitForSeconds(1.0f / static_cast<float>(fps));
    }
}

}  // namespace blockbox
