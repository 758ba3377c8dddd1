#pragma once
// Which sides of a character controller touched something during its last Move.
namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// True when any of `flags` is set in `value`.
constexpr bool HasFlag(CollisionFlags value, CollisionFlags flags) {
    return (static_cast<int>(value) & static_cast<int>(flags)) != 0;
}

}  // namespace engine
