#pragma once
// The values a clip can drive on the transform (and object) at a path.
//
// Rotation comes in two forms; a clip uses one per path:
// - LocalEulerX/Y/Z: local Euler angles in degrees, composed with Quaternion::Euler, so
//   keys may run past 360 and spin the long way. This is the form to author rigs in.
//   An axis without a curve keeps the transform's current local Euler angle on it.
// - LocalRotationX/Y/Z/W: the local rotation quaternion's components, normalised after
//   sampling; a component without a curve keeps its current value.
// Active is the game object's active flag: a value of 0.5 or more is active.
namespace engine {

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalRotationX,
    LocalRotationY,
    LocalRotationZ,
    LocalRotationW,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active,
};

inline constexpr int kAnimatedPropertyCount = static_cast<int>(AnimatedProperty::Active) + 1;

}  // namespace engine
