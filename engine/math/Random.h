#pragma once
// The engine's shared random stream (xorshift128), for the main thread. Seed it with
// InitState for reproducible runs; it starts from a time-based seed otherwise.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(const State& state);

    // A float in [0, 1], both ends included.
    static float value();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An int in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A point inside or on the unit sphere / circle, uniformly spread.
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    // A uniformly spread unit vector.
    static Vector3 onUnitSphere();
    // A uniformly spread rotation.
    static Quaternion rotation();
    static Quaternion rotationUniform() { return rotation(); }
    // The next raw 32 bits.
    static uint32_t NextUInt();
};

}  // namespace engine
