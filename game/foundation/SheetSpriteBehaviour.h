#pragma once
// Cycles a mesh through a list of sheet frames: each shows for 1 / fps seconds, wrapping
// to the first after the last while looping; without looping the last one stays.
// Frame numbers count from 1. Deactivating the object pauses the cycle; reactivating it
// goes on where it was.
#include <string>
#include <vector>

#include "game/foundation/SpriteQuadMesh.h"

namespace blockbox {

class SheetSpriteBehaviour : public SpriteQuadMesh {
public:
    static constexpr const char* routineName = "AnimateFrames";

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- fields ----
    float fps = 25.0f;
    bool playOnStart = true;
    bool loop = true;
    std::vector<std::string> frameNames;
    bool playing = false;
    // frameNames resolved at start (null where a name was not found).
    std::vector<SheetFramePtr> frames;
    // The frame shown next, from 1.
    int frameIndex = 0;

    void ShowFrame(int number);
    void Play();
    // Shows frame `number` and plays on from it.
    void PlayFrom(int number);
    void Stop();
    bool IsPlaying() const { return playing; }

    virtual void ShowFirstFrame();
    virtual void ResolveFrames();

private:
    engine::Coroutine Animate();
    bool pausedByDisable_ = false;
};

}  // namespace blockbox
