#pragma once
// The timing of the sheet sprite objects: frame numbers from 0, looping and play state;
// subclasses show frames, refresh and say how many there are. Each cycle shows the
// current frame, steps on (wrapping to 0 while looping, else stopping on the last) and
// waits 1 / fps seconds. Deactivating the object pauses the animation; reactivating it
// goes on where it was.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class SpriteQuadAnimator : public engine::Behaviour {
public:
    static constexpr const char* routineName = "AnimateSprite";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- fields ----
    int frameIndex = 0;
    bool playOnStart = true;
    bool loop = true;
    // Opacity the sprite objects apply.
    float alpha = 1.0f;
    // The sprite objects' pivot, as fractions of the frame size.
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    int fps = 25;
    bool playing = false;
    // Options of the sprite objects.
    bool addCollider = false;
    bool renameObject = true;
    bool useMaterialCache = false;
    // The SheetShaderList entry used with the material cache.
    int shaderIndex = 2;

    // ---- slots ----
    virtual void ShowFrame(int index) = 0;
    virtual void Refresh() = 0;
    virtual void UpdateShape() = 0;
    virtual void ClearFrames() = 0;
    virtual void RefreshNow() { Refresh(); }
    virtual void PlayAnimation() { Play(); }
    virtual void Play();
    virtual void StopAnimation() { Stop(); }
    virtual void Stop();
    virtual void GotoAndStop(int index);
    virtual void GotoAndPlay(int index);
    // The index of the last frame.
    virtual int LastIndex() const = 0;

    bool IsPlaying() const { return playing; }
    // The local scale times that of every ancestor.
    engine::Vector3 GetLossyScale() const;

private:
    engine::Coroutine Animate();
    bool pausedByDisable_ = false;
};

}  // namespace blockbox
