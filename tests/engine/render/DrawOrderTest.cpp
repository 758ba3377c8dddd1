// Opaque before transparent, transparent back to front, depth testing, lighting, stats.
#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"

using namespace engine;
using namespace rendertest;

namespace {

// Renders small scenes through an orthographic camera and compares single pixels, or in one test
// the frame's counters, with values worked out by hand. The probe is mostly pixel (80, 60), the
// middle of the screen, with a small tolerance where blending or lighting rounds. The tests go
// from depth and blending to lighting, ambient colours, culling and statistics. Ambient colours
// and GL::invertCulling are global and outlive a frame, so code that changes them here also sets
// them back.
Ref<GameObject> TransparentQuad(Color colour, Vector3 position) {
    auto quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->transform()->SetPosition(position);
    quad->transform()->SetLocalScale(Vector3(2, 2, 1));
    // A new material for each quad: SetSharedMaterial makes no instance, so quads with a common
    // material would also share the colour.
    auto material = New<Material>(Shader::Find("Unlit/Transparent"));
    material->SetColor(colour);
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return quad;
}

}  // namespace

class DrawOrderTest : public RenderTest {};

TEST_F(DrawOrderTest, NearerOpaqueHidesFartherWhateverTheCreationOrder) {
    MakeOrthoCamera(2.0f);
    MakeColouredPrimitive(PrimitiveType::Cube, Color::red(), Vector3(0, 0, -2));
    // The farther cube is made last, so without depth testing, drawing in creation order would
    // leave green on top.
    MakeColouredPrimitive(PrimitiveType::Cube, Color::green(), Vector3(0, 0, 2));
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(255, 0, 0, 255));
}

TEST_F(DrawOrderTest, TransparentBlendsBackToFrontOverOpaque) {
    MakeOrthoCamera(2.0f, Color::black());
    // Made near first: drawing in creation order would blend wrongly.
    TransparentQuad(Color(1, 0, 0, 0.5f), Vector3(0, 0, -1));
    TransparentQuad(Color(0, 0, 1, 0.5f), Vector3(0, 0, 1));
    // Made last although it has to be drawn first. At 10 units wide it fills the view, which is
    // only 4 units high.
    MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3(0, 0, 5))
        ->transform()
        ->SetLocalScale(Vector3(10, 10, 1));
    // White, then blue at half (0.5, 0.5, 1), then red at half (0.75, 0.25, 0.5); the
    // other order would give (0.5, 0.25, 0.75).
    const Color32 seen = PixelAt(RenderAndCapture(), 80, 60);
    EXPECT_LE(ChannelDistance(seen, Color32(191, 64, 128, 255)), 2);
}

TEST_F(DrawOrderTest, LitShaderUsesTheBrightestDirectionalLightAndAmbient) {
    // With no light in the scene only ambient reaches the face: 0.2 * 255 = 51.
    FlatAmbientScope ambient(Color(0.2f, 0.2f, 0.2f));
    MakeOrthoCamera(2.0f);
    auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);  // default lit white
    EXPECT_LE(ChannelDistance(PixelAt(RenderAndCapture(), 80, 60), Color32(51, 51, 51, 255)), 1);

    auto sun = GameObject::Create("Sun");
    auto light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    // 60 degrees off the face's normal: half the light.
    sun->transform()->SetRotation(Quaternion::Euler(0, 60, 0));
    // The cosine of 60 degrees is 0.5, times intensity 0.5 gives 0.25; with ambient 0.2 that makes
    // 0.45 * 255, about 115.
    EXPECT_LE(ChannelDistance(PixelAt(RenderAndCapture(), 80, 60), Color32(115, 115, 115, 255)), 2);
    light->color = Color(1, 0, 0);
    // A red light adds to the red channel alone, so green and blue fall back to the ambient 51.
    EXPECT_LE(ChannelDistance(PixelAt(RenderAndCapture(), 80, 60), Color32(115, 51, 51, 255)), 2);
    sun->SetActive(false);
    EXPECT_LE(ChannelDistance(PixelAt(RenderAndCapture(), 80, 60), Color32(51, 51, 51, 255)), 1);
}

TEST_F(DrawOrderTest, HemisphereAmbientGoesFromGroundThroughHorizonToSky) {
    // The initialisers copy the colours before the assignments below. The destructor puts them
    // back on every way out, including the early return of a failed ASSERT.
    struct Saved {
        Color sky = RenderSettings::ambientSkyColor;
        Color equator = RenderSettings::ambientEquatorColor;
        Color ground = RenderSettings::ambientGroundColor;
        ~Saved() {
            RenderSettings::ambientSkyColor = sky;
            RenderSettings::ambientEquatorColor = equator;
            RenderSettings::ambientGroundColor = ground;
        }
    } saved;
    // The test relies on this mode being set already, and stops here if another one is.
    ASSERT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
    RenderSettings::ambientSkyColor = Color(0.9f, 0.9f, 0.9f);
    RenderSettings::ambientEquatorColor = Color(0.5f, 0.5f, 0.5f);
    RenderSettings::ambientGroundColor = Color(0.2f, 0.2f, 0.2f);
    auto camera = MakeOrthoCamera(2.0f);
    auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);  // default lit white, no sun
    struct View {
        const char* what;
        Vector3 cameraAt;
        float cameraPitch;
        float cubePitch;
        // Row to probe. Seen from above, a cube pitched by 45 degrees has its ridge on row 60, so
        // rows 50 and 70 fall on the two tilted faces.
        int probeY;
        Color32 expected;
    };
    const View views[] = {
        {"side", Vector3(0, 0, -10), 0, 0, 60, Color32(128, 128, 128, 255)},
        {"top", Vector3(0, 10, 0), 90, 0, 60, Color32(230, 230, 230, 255)},
        {"bottom", Vector3(0, -10, 0), -90, 0, 60, Color32(51, 51, 51, 255)},
        // Faces tilted 45 degrees up: 0.5 + 0.4 * 0.707.
        {"tilted, near edge", Vector3(0, 10, 0), 90, 45, 50, Color32(200, 200, 200, 255)},
        {"tilted, far edge", Vector3(0, 10, 0), 90, 45, 70, Color32(200, 200, 200, 255)},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.what);
        camera->transform()->SetPosition(view.cameraAt);
        camera->transform()->SetRotation(Quaternion::Euler(view.cameraPitch, 0, 0));
        cube->transform()->SetRotation(Quaternion::Euler(view.cubePitch, 0, 0));
        EXPECT_LE(ChannelDistance(PixelAt(RenderAndCapture(), 80, view.probeY), view.expected), 1);
    }
}

TEST_F(DrawOrderTest, StatsCountDrawCallsAndCulledRenderersAreNotDrawn) {
    MakeOrthoCamera(2.0f);
    for (int i = 0; i < 5; ++i) {
        // The cubes stand at x = 0 to 1.2, inside a view that reaches about 2.67 units to each
        // side; the one at x = 100 is far outside.
        MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3(i * 0.3f, 0, 0));
    }
    MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3(100, 0, 0));
    RenderPipeline::RenderFrame();
    EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, 5);
    // Five visible cubes of 12 triangles each.
    EXPECT_EQ(RenderPipeline::lastFrameStats().triangles, 60);
    EXPECT_EQ(RenderPipeline::lastFrameStats().renderersVisible, 5);
}

TEST_F(DrawOrderTest, InvertCullingShowsBackFaces) {
    MakeOrthoCamera(2.0f);
    // A quad turned away from the camera is culled...
    auto quad = MakeColouredPrimitive(PrimitiveType::Quad, Color::green(), Vector3::zero());
    quad->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(0, 0, 0, 255));
    // ...unless culling is inverted (drawing mirrored).
    GL::invertCulling = true;
    auto image = RenderAndCapture();
    // Cleared before the check so that the inversion does not reach later tests.
    GL::invertCulling = false;
    EXPECT_EQ(PixelAt(image, 80, 60), Color32(0, 255, 0, 255));
}
