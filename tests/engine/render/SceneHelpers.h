#pragma once
// Small scene builders shared by the pixel tests.
#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace rendertest {

// An orthographic camera at (0, 0, -10) looking along +z, `halfHeight` world units above
// and below the centre, clearing to `background`.
inline engine::Ref<engine::Camera> MakeOrthoCamera(
    float halfHeight = 2.0f, engine::Color background = engine::Color::black(),
    const char* name = "Camera") {
    auto object = engine::GameObject::Create(name);
    object->tag = "MainCamera";
    object->transform()->SetPosition(engine::Vector3(0, 0, -10));
    auto camera = object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = halfHeight;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    return camera;
}

// A flat-coloured primitive (unlit, so the colour lands on screen exactly).
inline engine::Ref<engine::GameObject> MakeColouredPrimitive(engine::PrimitiveType type,
                                                             engine::Color colour,
                                                             engine::Vector3 position) {
    auto object = engine::GameObject::CreatePrimitive(type);
    object->transform()->SetPosition(position);
    auto material = engine::New<engine::Material>(engine::Shader::Find("Unlit/Color"));
    material->SetColor(colour);
    object->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return object;
}

// One ambient colour from every side while in scope; the scene's ambient comes back after.
struct FlatAmbientScope {
    explicit FlatAmbientScope(engine::Color colour) {
        engine::RenderSettings::ambientMode = engine::AmbientMode::Flat;
        engine::RenderSettings::ambientLight = colour;
    }
    ~FlatAmbientScope() {
        engine::RenderSettings::ambientMode = savedMode;
        engine::RenderSettings::ambientLight = savedColour;
    }
    engine::AmbientMode savedMode = engine::RenderSettings::ambientMode;
    engine::Color savedColour = engine::RenderSettings::ambientLight;
};

}  // namespace rendertest
