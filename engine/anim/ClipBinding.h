#pragma once
// A clip's curves resolved against one animated hierarchy, so sampling each frame does no
// path look-ups. Paths not found are looked up again on the next sample (a child may be
// added later); a target destroyed since is looked up again too.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class ClipBinding {
public:
    // The clip must outlive the binding, unchanged (see stale()).
    ClipBinding(const AnimationClip& clip, Transform& root);

    const AnimationClip* clip() const { return clip_; }
    // True once the clip's curves changed after the binding was made.
    bool stale() const { return version_ != clip_->version(); }
    // Applies every curve at `time` seconds, clamped to [0, clip length].
    void Sample(float time);

private:
    struct Target {
        std::string path;
        Ref<Transform> transform;
        std::array<const AnimationCurve*, kAnimatedPropertyCount> curves{};
        bool position = false;
        bool euler = false;
        bool quaternion = false;
        bool scale = false;
        bool active = false;
        // Euler angles of axes without a curve, read once when the target is found, so a
        // read-back of the rotation cannot flip them (e.g. (100, 0, 0) reads (80, 180, 180)).
        Vector3 restEuler;
    };
    struct SpriteTarget {
        std::string path;
        Ref<Transform> transform;
        const std::vector<SpriteKeyframe>* keys = nullptr;
    };

    Transform* Resolve(const std::string& path) const;
    bool Refresh(Target& target) const;
    static void Apply(Target& target, float time);

    const AnimationClip* clip_;
    Ref<Transform> root_;
    unsigned version_;
    std::vector<Target> targets_;
    std::vector<SpriteTarget> sprites_;
};

}  // namespace engine
