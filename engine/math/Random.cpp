#include "engine/math/Random.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

Random::State Seeded(uint32_t seed) {
    // Spread one word over the four with the classic linear congruential mix.
    Random::State state;
    state.s0 = seed;
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
    return state;
}

Random::State& Current() {
    static Random::State state = Seeded(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));
    return state;
}

}  // namespace

void Random::InitState(int seed) {
    Current() = Seeded(static_cast<uint32_t>(seed));
}

Random::State Random::state() {
    return Current();
}

void Random::SetState(const State& state) {
    Current() = state;
    // An all-zero state would only ever give zero.
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) {
        Current() = Seeded(0);
    }
}

uint32_t Random::NextUInt() {
    State& s = Current();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    float t = value();
    return min * (1.0f - t) + max * t;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // 64 random bits make the modulo bias negligible for any int span.
    uint64_t bits = (static_cast<uint64_t>(NextUInt()) << 32) | NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

Vector3 Random::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    // Uniform height and angle around it cover the sphere evenly.
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * Mathf::PI;
    float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Quaternion Random::rotation() {
    // Shoemake's method: three uniform numbers to a uniform unit quaternion.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

}  // namespace engine
