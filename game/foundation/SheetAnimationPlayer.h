#pragma once
// Plays a list of sheet frames in the GUI pass: the owner calls Draw from its OnGUI and
// the current frame is drawn at `position` (top-left, GUI pixels) at `scale`. Every
// frame, the last included, is current for 1 / fps seconds; a looping player wraps to
// frame 1, a non-looping one stops on its last frame. Frame numbers count from 1.
// Deactivating the object pauses the player; reactivating it goes on where it was.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "game/foundation/Sheet.h"

namespace blockbox {

class SheetAnimationPlayer : public engine::Behaviour {
public:
    static constexpr const char* objectName = "SheetAnimationPlayer";
    static constexpr const char* routineName = "AdvanceFrames";

    // A new scene object carrying a new player.
    static engine::Ref<SheetAnimationPlayer> Create();

    void OnEnable() override;
    void OnDisable() override;

    // ---- fields ----
    int frameIndex = 1;
    int fps = 30;
    bool loop = false;
    int frameCount = 0;
    // Empty from construction: frames may be added before the player wakes.
    std::vector<SheetFramePtr> frames;
    bool playing = false;
    float scale = 1.0f;
    engine::Vector2 position;

    // Appends (a null frame too).
    void AddFrame(const SheetFramePtr& frame);
    // Draws the current frame (GUI pass only). Throws std::out_of_range without frames
    // and NullReferenceException for a null current frame.
    virtual void Draw();
    // The rectangle Draw uses.
    engine::Rect DrawPosition() const;
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    float Width() const;
    float Height() const;

private:
    const SheetFrame& Current() const;
    engine::Coroutine Advance();
    bool pausedByDisable_ = false;
};

}  // namespace blockbox
