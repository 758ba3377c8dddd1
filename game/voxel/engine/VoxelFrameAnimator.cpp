/*
 * Steps a frame index on a timer and shows it through the volume found on the same object or,
 * without one, by switching matching children on and off. Start picks the source and counts its
 * frames once; Update then moves the index, handles both ends and passes the result to
 * ShowCurrentFrame.
 */
#include "game/voxel/engine/VoxelFrameAnimator.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelNames.h"

namespace blockbox {

using namespace engine;

// Only the child's name is lower-cased, so frameWord must be lower case to match.
bool VoxelFrameAnimator::IsFrameChild(const GameObject& child) {
    std::string lower = child.name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(VoxelNames::frameWord) != std::string::npos;
}

void VoxelFrameAnimator::Start() {
    volume_ = GetComponent<VoxelVolume>();
    if (!volume_) {
        FrameCount = 0;
        for (Transform* child : transform()->children()) {
            FrameCount += IsFrameChild(*child->gameObjectPtr()) ? 1 : 0;
        }
        animateChildren_ = FrameCount > 0;
    } else {
        FrameCount = volume_->FrameCount();
    }
    IsPlaying = false;
    CurrentFrame = StartFrame();
    timer_ = 0.0f;
    IsPlaying = PlayOnAwake;
}

int VoxelFrameAnimator::StartFrame() const {
    // The last frame is never a start frame.
    return RandomStart && FrameCount > 1 ? Random::Range(0, FrameCount - 1) : 0;
}

void VoxelFrameAnimator::Rewind() {
    IsPlaying = false;
    CurrentFrame = StartFrame();
    timer_ = 0.0f;
}

void VoxelFrameAnimator::Finish() {
    // Without Loop, playback stops here, and Update still shows the start frame that Rewind chose.
    if (!Loop) {
        Rewind();
    }
}

void VoxelFrameAnimator::Update() {
    if ((!volume_ && !animateChildren_) || FrameCount < 1 || !IsPlaying) {
        return;
    }
    timer_ += Time::deltaTime();
    if (timer_ < Interval) {
        return;
    }
    timer_ = 0.0f;
    const int next = CurrentFrame + direction_;
    CurrentFrame = next;
    if (direction_ == -1 && next == 0) {
        direction_ = 1;
        Finish();
    }
    if (direction_ == 1 && next == FrameCount) {
        // With three frames, looping ping-pong from 0 shows 1, 2, 2, 1, 0, 1: the last frame holds
        // for two intervals.
        if (PingPong) {
            CurrentFrame = next - 1;
            direction_ = -1;
        } else {
            CurrentFrame = 0;
        }
        Finish();
    }
    ShowCurrentFrame();
}

void VoxelFrameAnimator::ShowCurrentFrame() {
    if (!animateChildren_) {
        volume_->SetFrame(CurrentFrame);
        return;
    }
    // k counts matching children only, as Start does, so other children keep their state and take
    // no index.
    int k = 0;
    for (Transform* child : transform()->children()) {
        GameObject& object = *child->gameObjectPtr();
        if (IsFrameChild(object)) {
            object.SetActive(k == CurrentFrame);
            ++k;
        }
    }
}

}  // namespace blockbox
