#pragma once
// One sub-mesh to draw for a camera, as renderers hand it to the pipeline.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
class Mesh;
class Material;
class Renderer;
class Texture;
}  // namespace engine

namespace engine::detail {

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    Matrix4x4 model;
    // Replaces the material's _MainTex (sprites draw their sprite's texture).
    Texture* mainTexture = nullptr;
    int queue = 2000;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    float distance = 0.0f;  // from the camera, for transparent back-to-front order
    Renderer* renderer = nullptr;
};

}  // namespace engine::detail
