// A cube coloured by one palette texel, seen by an orthographic camera.
#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

// 4 x 4 palette; the piece uses texel (2, 1).
Ref<Texture2D> MakePalette() {
    auto palette = New<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    // Point filtering keeps neighbouring texels from blending into the sampled colour.
    palette->filterMode = FilterMode::Point;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The other texels have red 0, 40, 80 or 120 and green 250, far from (200, 40, 90), so
            // sampling the wrong one cannot pass the tolerance of 2.
            palette->SetPixel(x, y, Color32(static_cast<uint8_t>(40 * x), 250, 10, 255));
        }
    }
    palette->SetPixel(2, 1, Color32(200, 40, 90, 255));
    palette->Apply();
    return palette;
}

Ref<Camera> MakeOrthographicCamera() {
    auto object = GameObject::Create("Camera");
    object->tag = "MainCamera";
    object->transform()->SetPosition(Vector3(0, 0, -10));
    auto camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 2.0f;  // 4 units over 120 pixels: 30 pixels per unit
    camera->clearFlags = CameraClearFlags::SolidColor;
    // The outside probes expect exactly this black.
    camera->backgroundColor = Color::black();
    return camera;
}

}  // namespace

class CubePixelsTest : public RenderTest {};

TEST_F(CubePixelsTest, PaletteTexelColoursTheCubeWhereItStands) {
    MakeOrthographicCamera();
    // With ambient light black, the sun alone lights the cube, so the palette colour is not
    // brightened by a second source.
    FlatAmbientScope noAmbient(Color::black());
    auto sun = GameObject::Create("Sun")->AddComponent<Light>();  // shines along +z, at the cube
    sun->type = LightType::Directional;

    auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
    auto filter = cube->GetComponent<MeshFilter>();
    Ref<Mesh> mesh = filter->mesh();
    // Every vertex gets the same coordinate, so the whole cube takes one texel. Its centre is (2 +
    // 0.5) / 4 = 0.625 across and (1 + 0.5) / 4 = 0.375 up, well away from the texel's edges.
    mesh->SetUV2(std::vector<Vector2>(mesh->vertexCount(), Vector2(2.5f / 4, 1.5f / 4)));
    auto material = New<Material>(Shader::Find("Lit"));
    material->SetTexture("_PaletteTex", MakePalette());
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(material);

    auto image = RenderAndCapture();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), kScreenWidth);
    // The unit cube covers x 65..94 and y 45..74 (centre 80, 60; 30 pixels per unit).
    const Color32 piece(200, 40, 90, 255);
    struct Probe {
        int x, y;
        bool inside;
    };
    // The inside probes near the border lie one pixel within the covered square (66 against 65, 93
    // against 94), the outside ones two pixels beyond it (63 and 96). This leaves room for
    // rounding at the edge but catches a cube that is shifted or scaled.
    const Probe probes[] = {{80, 60, true},  {66, 46, true},  {93, 73, true},  {66, 73, true},
                            {63, 60, false}, {96, 60, false}, {80, 43, false}, {80, 76, false}};
    for (const Probe& p : probes) {
        const Color32 seen = PixelAt(image, p.x, p.y);
        if (p.inside) {
            // The sun meets the visible face head-on, so the full texel colour is expected; 2 per
            // channel allows for rounding.
            EXPECT_LE(ChannelDistance(seen, piece), 2) << "at " << p.x << ", " << p.y;
        } else {
            EXPECT_LE(ChannelDistance(seen, Color32(0, 0, 0, 255)), 2)
                << "at " << p.x << ", " << p.y;
        }
    }
}
