#pragma once
// An animation asset: float curves bound to (path, property) and sprite keys bound to the
// SpriteRenderer at a path. A path is relative to the animated object: "" is the object
// itself, "Body/Arm" its grandchild, found by name as Transform::Find does.
// Create with engine::New<AnimationClip>(name).
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/WrapMode.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Sprite;

// Sprites switch at their key's time and hold until the next key.
struct SpriteKeyframe {
    float time = 0.0f;
    Ref<Sprite> sprite;
};

class AnimationClip final : public Object {
public:
    struct CurveBinding {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };
    struct SpriteBinding {
        std::string path;
        std::vector<SpriteKeyframe> keys;
    };

    explicit AnimationClip(NewKey key, std::string clipName = "");
    AnimationClip(const AnimationClip&) = delete;

    float frameRate = 60.0f;
    WrapMode wrapMode = WrapMode::Default;

    // Seconds: the time of the last key or event of any curve.
    float length() const { return length_; }
    bool empty() const { return curves_.empty() && sprites_.empty(); }
    // Whether the wrap mode repeats (Loop or PingPong).
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Replaces the curve for (path, property); an empty curve removes it.
    void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
    // Three curves at once for a vector property: X, Y and Z of the position, Euler
    // angles or scale (`firstAxis` names the X one).
    void SetCurves(const std::string& path, AnimatedProperty firstAxis, AnimationCurve x,
                   AnimationCurve y, AnimationCurve z);
    // Replaces the sprite keys for the SpriteRenderer at `path`; no keys removes them.
    void SetSpriteCurve(const std::string& path, std::vector<SpriteKeyframe> keys);
    void ClearCurves();
    const std::vector<CurveBinding>& curves() const { return curves_; }
    const std::vector<SpriteBinding>& spriteCurves() const { return sprites_; }

    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Poses `root`'s hierarchy as the clip is at `time` seconds (clamped to the clip,
    // no wrapping). Paths that are not found are skipped.
    void SampleAnimation(const Ref<GameObject>& root, float time) const;

    // Whether any curve or sprite key targets `path`.
    bool Animates(const std::string& path) const;
    // Bumped by every change, so cached bindings know to rebuild.
    unsigned version() const { return version_; }

private:
    void Changed();

    std::vector<CurveBinding> curves_;
    std::vector<SpriteBinding> sprites_;
    std::vector<AnimationEvent> events_;
    float length_ = 0.0f;
    unsigned version_ = 0;
};

}  // namespace engine
