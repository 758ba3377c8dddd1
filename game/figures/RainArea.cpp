/*
 * Hands out stored meshes in turn and builds new ones by scattering upright quads, their centres
 * spread evenly around x and z and upward from y 0.
 */
#include "game/figures/RainArea.h"

#include "engine/math/Random.h"
#include "game/figures/WeatherMeshes.h"

using namespace engine;

namespace blockbox {

Ref<Mesh> RainArea::GetNextMesh() {
    return WeatherMeshes::NextOf(meshes, nextMeshIndex);
}

// The result is not added to meshes, so GetNextMesh hands it out only if the caller stores it
// there.
Ref<Mesh> RainArea::BuildParticleMesh() const {
    Vector3 right, forward;
    WeatherMeshes::CameraAxes(right, forward);
    const Vector3 up = Vector3::up();
    WeatherMeshes::QuadArrays quads(particleCount);
    for (int i = 0; i < particleCount; ++i) {
        const float r1 = Random::value(), r2 = Random::value(), r3 = Random::value(),
                    r4 = Random::value();
        const Vector3 p(volumeWidth * (r1 - 0.5f), volumeHeight * r2, volumeWidth * (r3 - 0.5f));
        // These are half extents: with the default sizes a drop is 0.086 wide and 0.4 to 0.6 tall.
        const float w = baseSize * 0.215f;
        const float h = baseSize + r4 * sizeJitter;
        const Vector3 corners[4] = {p - right * w - up * h, p + right * w - up * h,
                                    p + right * w + up * h, p - right * w + up * h};
        const int a = Random::Range(-2, 2);
        const int b = Random::Range(-1, 1);
        quads.Add(i, corners, -forward,
                  Vector2(4.0f * static_cast<float>(a), static_cast<float>(b)));
    }
    return quads.Finish("RainDrops");
}

}  // namespace blockbox
