/*
 * Plays a list of named frames on a mesh with a named coroutine. Awake prepares the mesh, then
 * Start resolves the names and shows the first frame. The coroutine and the play methods share
 * frameIndex and the playing flag.
 */
#include "game/foundation/SheetSpriteBehaviour.h"

namespace blockbox {

using namespace engine;

void SheetSpriteBehaviour::Awake() {
    PrepareMesh();
}

void SheetSpriteBehaviour::OnEnable() {
    if (pausedByDisable_) {
        pausedByDisable_ = false;
        Play();
    }
}

void SheetSpriteBehaviour::Start() {
    ResolveFrames();
    frameIndex = 1;
    if (!frames.empty()) {
        ShowFrame(1);
    }
    if (playOnStart) {
        Play();
    }
}

// Deactivation ends the routine; `playing` must follow, or Play could never restart it.
void SheetSpriteBehaviour::OnDisable() {
    if (playing) {
        playing = false;
        // Only a running cycle is marked, so one ended by Stop stays stopped after reactivation.
        pausedByDisable_ = true;
    }
}

void SheetSpriteBehaviour::ResolveFrames() {
    frames.clear();
    for (const std::string& name : frameNames) {
        // A null result is stored too, keeping frame numbers in step with frameNames.
        frames.push_back(GetFrameFromSheet(name));
    }
}

void SheetSpriteBehaviour::ShowFirstFrame() {
    if (!frameNames.empty()) {
        SetFrame(GetFrameFromSheet(frameNames.front()));
    }
}

void SheetSpriteBehaviour::ShowFrame(int number) {
    if (number < 1 || number > static_cast<int>(frames.size())) {
        return;
    }
    SetFrame(frames[static_cast<std::size_t>(number - 1)]);
}

void SheetSpriteBehaviour::Play() {
    if (playing) {
        return;
    }
    playing = true;
    StartCoroutine(Animate(), routineName);
}

void SheetSpriteBehaviour::PlayFrom(int number) {
    ShowFrame(number);
    // If the routine is already running, Play returns early and the next pass continues from this
    // number.
    frameIndex = number;
    Play();
}

void SheetSpriteBehaviour::Stop() {
    if (playing) {
        playing = false;
        StopCoroutine(routineName);
    }
}

Coroutine SheetSpriteBehaviour::Animate() {
    while (true) {
        ShowFrame(frameIndex);
        if (frameIndex == static_cast<int>(frames.size())) {
            if (loop) {
                // The increment below turns 0 into 1, so three frames run 1, 2, 3, 1.
                frameIndex = 0;
            } else {
                Stop();
            }
        }
        ++frameIndex;
        // The rate is read on each pass; 25 fps waits 0.04 seconds.
        co_yield WaitForSeconds(1.0f / fps);
    }
}

}  // namespace blockbox
