/*
 * Fills a freshly reset world with one camera, one light and `count` cubes laid out row by row.
 * Materials are handed out in turn by cube index, so neighbours in a row differ when there are two
 * or more. That index is taken modulo `materialCount`, which must therefore be at least 1 once
 * there is a cube to place.
 */
#pragma once
// The scene the render benchmarks draw: a grid of cubes sharing a few lit materials under
// a perspective camera, all in view.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace renderbench {

inline void BuildCubeGrid(int count, int materialCount) {
    using namespace engine;
    Player::ResetWorld();
    RenderSystem::Install();
    auto cameraObject = GameObject::Create("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(Vector3(0, 30, -30));
    cameraObject->transform()->LookAt(Vector3::zero());
    auto camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.5f, 0.7f, 0.9f);
    camera->fieldOfView = 60.0f;
    auto sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();

    std::vector<Ref<Material>> materials;
    for (int m = 0; m < materialCount; ++m) {
        auto material = New<Material>(Shader::Find("Lit"));
        material->SetColor(Color::HSVToRGB(static_cast<float>(m) / materialCount, 0.7f, 0.9f));
        materials.push_back(material);
    }
    // The smallest square that holds every cube: for 1,000 the root is 31.6, so the side is 32 and
    // the last row has 8 cubes.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        // With a side of 32, columns run from -19.2 to 18.0 in steps of 1.2.
        const float x = (i % side - side * 0.5f) * 1.2f;
        const float z = (i / side - side * 0.5f) * 1.2f;
        cube->transform()->SetPosition(Vector3(x, 0.5f * (i % 3), z));
        cube->transform()->SetRotation(Quaternion::Euler(0, static_cast<float>(i * 7 % 90), 0));
        cube->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[i % materialCount]);
    }
}

}  // namespace renderbench
