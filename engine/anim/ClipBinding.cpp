/*
 * Applies a clip's curves to the transforms, active flags and sprites below one root. The
 * constructor groups curves by path, giving one target per animated object with pointers into the
 * clip instead of copies. Sample then finds targets that are still unresolved, evaluates their
 * curves at one shared time and writes the property groups that have a curve. Transform and active
 * values are compared first, so a pose that holds still causes no writes.
 */
#include "engine/anim/ClipBinding.h"

#include <algorithm>

#include "engine/anim/SpriteAnimation.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The enumerator's value doubles as its slot in Target::curves, so it must stay between 0 and
// kAnimatedPropertyCount - 1.
int Index(AnimatedProperty property) {
    return static_cast<int>(property);
}

// Relies on the components of a property being declared next to each other: an enumerator placed
// between X and Z would count as part of that group.
bool InRange(AnimatedProperty property, AnimatedProperty first, AnimatedProperty last) {
    return Index(property) >= Index(first) && Index(property) <= Index(last);
}

// Setting an unchanged value would still bump the world version and make every system
// downstream redo its work.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
// Compares components, not rotations: q and -q turn an object the same way but count as different,
// which costs one extra write.
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, Transform& root)
    : clip_(&clip), root_(&root), version_(clip.version()) {
    for (const AnimationClip::CurveBinding& binding : clip.curves()) {
        auto target = std::find_if(targets_.begin(), targets_.end(),
                                   [&](const Target& t) { return t.path == binding.path; });
        if (target == targets_.end()) {
            targets_.push_back({});
            // push_back may have moved the vector's storage, so the iterator is taken afresh.
            target = targets_.end() - 1;
            target->path = binding.path;
        }
        // If the clip has two curves for the same path and property, the later one wins.
        target->curves[Index(binding.property)] = &binding.curve;
        AnimatedProperty p = binding.property;
        // The flags add up over the curves of a path. One LocalPositionY curve is enough to set
        // `position`; Apply then fills in X and Z itself.
        target->position |=
            InRange(p, AnimatedProperty::LocalPositionX, AnimatedProperty::LocalPositionZ);
        target->euler |= InRange(p, AnimatedProperty::LocalEulerX, AnimatedProperty::LocalEulerZ);
        target->quaternion |=
            InRange(p, AnimatedProperty::LocalRotationX, AnimatedProperty::LocalRotationW);
        target->scale |= InRange(p, AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleZ);
        target->active |= p == AnimatedProperty::Active;
    }
    for (const AnimationClip::SpriteBinding& binding : clip.spriteCurves()) {
        // The transform starts empty, so the first Sample looks it up.
        sprites_.push_back({binding.path, {}, &binding.keys});
    }
}

// An empty path means the root itself. Null means the root is gone or the path leads nowhere, and
// callers then skip the target.
Transform* ClipBinding::Resolve(const std::string& path) const {
    Transform* root = root_.get();
    if (!root) {
        return nullptr;
    }
    return path.empty() ? root : root->Find(path).get();
}

bool ClipBinding::Refresh(Target& target) const {
    if (target.transform) {
        return true;
    }
    Transform* found = Resolve(target.path);
    if (!found) {
        return false;
    }
    target.transform = Ref<Transform>(found);
    // Read again whenever the target is found anew, since a replacement object may rest at other
    // angles. Until then, axes without a curve are written back to these values, whatever else
    // turned them.
    target.restEuler = found->localEulerAngles();
    return true;
}

void ClipBinding::Sample(float time) {
    time = std::clamp(time, 0.0f, clip_->length());
    for (Target& target : targets_) {
        if (Refresh(target)) {
            Apply(target, time);
        }
    }
    for (SpriteTarget& target : sprites_) {
        if (!target.transform) {
            target.transform = Ref<Transform>(Resolve(target.path));
            if (!target.transform) {
                continue;
            }
        }
        const std::vector<SpriteKeyframe>& keys = *target.keys;
        // The last key at or before `time` (the first key before it starts).
        auto after =
            std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const SpriteKeyframe& key) { return t < key.time; });
        const SpriteKeyframe& key = after == keys.begin() ? keys.front() : *(after - 1);
        ApplyAnimatedSprite(*target.transform->gameObjectPtr(), key.sprite);
    }
}

void ClipBinding::Apply(Target& target, float time) {
    Transform& transform = *target.transform;
    auto value = [&](AnimatedProperty property, float fallback) {
        const AnimationCurve* curve = target.curves[Index(property)];
        return curve ? curve->Evaluate(time) : fallback;
    };
    // Axes without a curve keep their present value, so other code can still move the object along
    // them.
    if (target.position) {
        Vector3 current = transform.localPosition();
        Vector3 next(value(AnimatedProperty::LocalPositionX, current.x),
                     value(AnimatedProperty::LocalPositionY, current.y),
                     value(AnimatedProperty::LocalPositionZ, current.z));
        if (!Same(current, next)) {
            transform.SetLocalPosition(next);
        }
    }
    // Euler curves take precedence: when a path has both kinds, its quaternion curves are ignored.
    if (target.euler) {
        const Vector3& rest = target.restEuler;
        Quaternion next = Quaternion::Euler(value(AnimatedProperty::LocalEulerX, rest.x),
                                            value(AnimatedProperty::LocalEulerY, rest.y),
                                            value(AnimatedProperty::LocalEulerZ, rest.z));
        if (!Same(transform.localRotation(), next)) {
            transform.SetLocalRotation(next);
        }
    } else if (target.quaternion) {
        Quaternion current = transform.localRotation();
        // Curves evaluated one component at a time do not keep unit length. Half-way between (0,
        // 0, 0, 1) and (0, 0, 1, 0) on straight lines lies (0, 0, 0.5, 0.5), about 0.71 long.
        Quaternion next =
            Quaternion::Normalize(Quaternion(value(AnimatedProperty::LocalRotationX, current.x),
                                             value(AnimatedProperty::LocalRotationY, current.y),
                                             value(AnimatedProperty::LocalRotationZ, current.z),
                                             value(AnimatedProperty::LocalRotationW, current.w)));
        if (!Same(current, next)) {
            transform.SetLocalRotation(next);
        }
    }
    if (target.scale) {
        Vector3 current = transform.localScale();
        Vector3 next(value(AnimatedProperty::LocalScaleX, current.x),
                     value(AnimatedProperty::LocalScaleY, current.y),
                     value(AnimatedProperty::LocalScaleZ, current.z));
        if (!Same(current, next)) {
            transform.SetLocalScale(next);
        }
    }
    if (target.active) {
        // A curve is a float, so 0.5 and above counts as on. This comes last, so the transform
        // already has the new pose when SetActive runs.
        bool active = value(AnimatedProperty::Active, 1.0f) >= 0.5f;
        GameObject& object = *transform.gameObjectPtr();
        if (object.activeSelf() != active) {
            object.SetActive(active);
        }
    }
}

}  // namespace engine
