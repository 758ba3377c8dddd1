/*
 * Builds rain and snow in one pass and leaves both switched off, side by side under one root that
 * also holds the WeatherSwitch. An area first gets its settings, then its list of particle meshes,
 * then the boxes that will show them, which share one material per area. All of this runs under a
 * fixed random seed, and the generator's earlier state is put back at the end. The areas are
 * placed in world space, the boxes relative to their area.
 */
#include "app/figures/WeatherScenery.h"

#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/math/Random.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/figures/RainArea.h"
#include "game/figures/RainPatch.h"
#include "game/figures/SnowArea.h"
#include "game/figures/SnowPatch.h"
#include "game/figures/WeatherSwitch.h"

using namespace engine;

namespace blockbox {
namespace {

constexpr float kWidth = 16.0f;
// Height of the falling volume, and also the distance between the two stacked rain boxes. Because
// both uses read this one value, the boxes meet without a gap or an overlap.
constexpr float kHeight = 9.0f;
// How many meshes are prepared for an area. Each call to BuildParticleMesh adds one to the area's
// list.
constexpr int kMeshes = 3;

// A soft round spot, or a streak brighter at its head, white on clear.
Ref<Texture2D> Dot(bool streak) {
    constexpr int size = 32;
    Ref<Texture2D> texture = New<Texture2D>(size, size, TextureFormat::RGBA32, false);
    texture->name = streak ? "RainStreak" : "SnowDot";
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, hence the half: x 0 gives about -0.97 and x 31
            // gives about 0.97, so the picture is symmetric about its middle.
            const float u = (x + 0.5f) / size * 2.0f - 1.0f;
            const float v = (y + 0.5f) / size * 2.0f - 1.0f;
            float a = 0.0f;
            if (streak) {
                // Across the streak the opacity falls off evenly from the middle to nothing at the
                // sides. Along it, it rises from 0.35 at the tail to 1 at the head. Halfway out at
                // mid-length it is 0.5 * 0.675, about 0.34.
                a = std::max(0.0f, 1.0f - std::abs(u)) * (0.35f + 0.65f * (v * 0.5f + 0.5f));
            } else {
                const float d = std::sqrt(u * u + v * v);
                // Solid up to 0.55 of the radius, then fading evenly to nothing at 1: a distance
                // of 0.775 gives 0.5. The max keeps the corners, which lie beyond 1, from going
                // negative.
                a = d < 0.55f ? 1.0f : std::max(0.0f, 1.0f - (d - 0.55f) / 0.45f);
            }
            texture->SetPixel(x, y, Color(1, 1, 1, a));
        }
    }
    texture->Apply();
    return texture;
}

// Two-sided: a drop faces the camera as it stood when the mesh was built.
Ref<Material> WeatherMaterial(bool rain) {
    auto material = New<Material>(Shader::Find("Particles/Default"));
    material->SetMainTexture(Dot(rain));
    material->SetColor(rain ? Color(0.62f, 0.8f, 1.0f, 0.85f) : Color(1.0f, 1.0f, 1.0f, 0.95f));
    return material;
}

Ref<GameObject> Box(const Ref<GameObject>& area, const Vector3& localPosition,
                    const Ref<Material>& material) {
    Ref<GameObject> box = GameObject::Create("WeatherBox");
    // On this layer, ordinary raycasts pass the weather by, so it does not get between the pointer
    // and the board.
    box->layer = LayerMask::kIgnoreRaycast;
    box->transformPtr()->SetParent(area->transform(), false);
    box->transformPtr()->SetLocalPosition(localPosition);
    // The filter is left without a mesh here. The ready meshes are kept in the area's list, and
    // the caller adds the patch component that belongs to the box.
    box->AddComponent<MeshFilter>();
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return box;
}

}  // namespace

Ref<GameObject> WeatherScenery::Build(const Ref<GameObject>& parent, const Vector3& centre,
                                      float floor) {
    Ref<GameObject> weather = GameObject::Create("Weather");
    weather->transformPtr()->SetParent(parent->transform(), false);
    // The same scattering every run.
    const Random::State saved = Random::state();
    Random::InitState(1234);

    Ref<GameObject> rainRoot = GameObject::Create("RainArea");
    rainRoot->transformPtr()->SetParent(weather->transform(), false);
    rainRoot->transformPtr()->SetPosition(centre);
    auto rain = rainRoot->AddComponent<RainArea>();
    rain->floorLevel = floor;
    rain->particleCount = 500;
    rain->volumeWidth = kWidth;
    rain->volumeHeight = kHeight;
    rain->dropSpeed = 9.0f;
    rain->baseSize = 0.16f;
    rain->sizeJitter = 0.08f;
    // The meshes are built after the counts and sizes above are set, and inside the seeded
    // stretch. Moving this loop ahead of either would change the scattering.
    for (int i = 0; i < kMeshes; ++i) {
        rain->meshes.push_back(rain->BuildParticleMesh());
    }
    const Ref<Material> drops = WeatherMaterial(true);
    // Heights are world heights, and subtracting the centre makes them local to the area. With the
    // centre at 4 and the floor at 0, the boxes go to local -4 and 5, one volume height apart.
    for (float y : {floor, floor + kHeight}) {
        Box(rainRoot, {0.0f, y - centre.y, 0.0f}, drops)->AddComponent<RainPatch>();
    }

    Ref<GameObject> snowRoot = GameObject::Create("SnowArea");
    snowRoot->transformPtr()->SetParent(weather->transform(), false);
    snowRoot->transformPtr()->SetPosition(centre);
    auto snow = snowRoot->AddComponent<SnowArea>();
    snow->particleCount = 90;
    snow->volumeWidth = kWidth;
    snow->volumeHeight = kHeight;
    snow->baseSize = 0.05f;
    snow->sizeJitter = 0.04f;
    for (int i = 0; i < kMeshes; ++i) {
        snow->meshes.push_back(snow->BuildParticleMesh());
    }
    const Ref<Material> flakes = WeatherMaterial(false);
    // Eight layers, 0.9 apart, from 0.6 to 6.9 above the floor, so the whole stack stays within
    // the volume's height of 9.
    for (int layer = 0; layer < 8; ++layer) {
        Box(snowRoot, {0.0f, floor - centre.y + 0.6f + layer * 0.9f, 0.0f}, flakes)
            ->AddComponent<SnowPatch>();
    }
    // Hands the shared generator back as it was, so building the weather does not disturb other
    // users' random numbers.
    Random::SetState(saved);

    auto weatherSwitch = weather->AddComponent<WeatherSwitch>();
    weatherSwitch->rainRoot = rainRoot;
    weatherSwitch->snowRoot = snowRoot;
    // Switched off last, once the areas are complete and the switch holds both.
    rainRoot->SetActive(false);
    snowRoot->SetActive(false);
    return weather;
}

}  // namespace blockbox
