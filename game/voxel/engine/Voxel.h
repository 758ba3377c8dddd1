#pragma once
// One voxel: its state, a general-purpose level and its colour, copied by value.
#include <cstdint>
#include <span>

#include "engine/math/Color32.h"

namespace blockbox {

// Every test of solidity is state == Active; other values behave like Inactive.
enum class VoxelState : std::uint8_t { Inactive = 0, Active = 1, Hidden = 2 };

struct Voxel {
    static constexpr std::uint8_t defaultValue = 128;
    static constexpr int byteCount = 6;

    std::uint8_t State = 0;
    std::uint8_t Value = 0;
    engine::Color32 Color;

    constexpr Voxel() = default;
    constexpr Voxel(VoxelState state, std::uint8_t value, engine::Color32 color)
        : State(static_cast<std::uint8_t>(state)), Value(value), Color(color) {}
    // From the first six bytes: state, value, red, green, blue, alpha. Fewer than six
    // bytes throw std::out_of_range.
    explicit Voxel(std::span<const std::uint8_t> bytes);

    constexpr bool IsActive() const {
        return State == static_cast<std::uint8_t>(VoxelState::Active);
    }
    // Six bytes in the order the constructor reads them.
    void ToBytes(std::uint8_t* out) const {
        out[0] = State;
        out[1] = Value;
        out[2] = Color.r;
        out[3] = Color.g;
        out[4] = Color.b;
        out[5] = Color.a;
    }
};

constexpr bool operator==(const Voxel& a, const Voxel& b) {
    return a.State == b.State && a.Value == b.Value && a.Color == b.Color;
}

}  // namespace blockbox
