#pragma once
// Plays a volume's frames, or child objects named with the frame word, one after another
// at a fixed interval, with loop, ping-pong and a random start frame.
#include "engine/core/Behaviour.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

class VoxelFrameAnimator : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    void Play() { IsPlaying = true; }
    void Stop() { IsPlaying = false; }
    void Rewind();

    float Interval = 0.1f;
    bool PingPong = false;
    bool Loop = true;
    bool RandomStart = false;
    bool PlayOnAwake = true;
    bool IsPlaying = false;
    int CurrentFrame = 0;
    int FrameCount = 0;

private:
    int StartFrame() const;
    void Finish();
    void ShowCurrentFrame();
    static bool IsFrameChild(const engine::GameObject& child);

    engine::Ref<VoxelVolume> volume_;
    float timer_ = 0.0f;
    int direction_ = 1;
    bool animateChildren_ = false;
};

}  // namespace blockbox
