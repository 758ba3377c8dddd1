/*
 * Hands out stored meshes in turn and builds new ones from square quads scattered at y 0, with one
 * random edge direction shared by the whole mesh.
 */
#include "game/figures/SnowArea.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/figures/WeatherMeshes.h"

using namespace engine;

namespace blockbox {

Ref<Mesh> SnowArea::GetNextMesh() {
    return WeatherMeshes::NextOf(meshes, nextMeshIndex);
}

Ref<Mesh> SnowArea::BuildParticleMesh() const {
    const Transform& own = *transform();
    // Both weights stay above zero, so the sum has a length to normalise and g points between the
    // area's right and forward.
    const float along = Random::Range(0.1f, 2.0f);
    const float across = Random::Range(0.1f, 2.0f);
    const Vector3 g = (own.right() * along + own.forward() * across).normalized();
    const Vector3 u = Vector3::Cross(g, Vector3::up()).normalized();
    Vector3 right, forward;
    WeatherMeshes::CameraAxes(right, forward);
    WeatherMeshes::QuadArrays quads(particleCount);
    for (int i = 0; i < particleCount; ++i) {
        const float r1 = Random::value(), r2 = Random::value(), r3 = Random::value();
        const Vector3 p(volumeWidth * (r1 - 0.5f), 0.0f, volumeWidth * (r2 - 0.5f));
        const float c = baseSize + r3 * sizeJitter;
        // p is the middle of one edge, not the centre: the quad runs c to each side along g and 2c
        // along u, so c 0.45 gives a 0.9 square.
        const Vector3 corners[4] = {p - g * c, p + g * c, p + g * c + u * (2.0f * c),
                                    p - g * c + u * (2.0f * c)};
        const float s = Random::Range(0.0f, 1.0f);
        const float t = Random::Range(0.0f, 1.0f);
        quads.Add(i, corners, -forward, Vector2(s, t));
    }
    return quads.Finish("SnowFlakes");
}

}  // namespace blockbox
