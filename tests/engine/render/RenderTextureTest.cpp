// Cameras drawing into render textures, and those textures used and read back.
#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/GL.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

using namespace engine;
using namespace rendertest;

class RenderTextureTest : public RenderTest {};

TEST_F(RenderTextureTest, ASecondCameraRendersIntoATextureTheMainCameraShows) {
    // Layer 8 holds what only the texture camera sees: a green cube on magenta.
    auto target = New<RenderTexture>(64, 64, 24);
    auto textureCamera = MakeOrthoCamera(1.0f, Color::magenta(), "Texture Camera");
    textureCamera->gameObject()->tag = "Untagged";
    textureCamera->targetTexture = target;
    textureCamera->cullingMask = 1 << 8;
    textureCamera->depth = -1;  // renders before the screen camera
    auto hidden = MakeColouredPrimitive(PrimitiveType::Cube, Color::green(), Vector3(0, 0, 0));
    hidden->layer = 8;

    // The screen camera sees a quad textured with the render texture, on black.
    auto screenCamera = MakeOrthoCamera(2.0f, Color::black());
    screenCamera->cullingMask = ~(1 << 8);
    auto quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->transform()->SetPosition(Vector3(0, 0, 5));
    quad->transform()->SetLocalScale(Vector3(4, 4, 1));  // fills the screen's height
    auto shown = New<Material>(Shader::Find("Unlit/Texture"));
    shown->SetMainTexture(target);
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(shown);

    auto screen = RenderAndCapture();
    ASSERT_TRUE(screen);
    // Centre of the quad: the texture's centre, the green cube. The cube covers the
    // middle half of the texture, so near the quad's edge is magenta.
    EXPECT_LE(ChannelDistance(PixelAt(screen, 80, 60), Color32(0, 255, 0, 255)), 2);
    EXPECT_LE(ChannelDistance(PixelAt(screen, 80, 5), Color32(255, 0, 255, 255)), 2);
    EXPECT_LE(ChannelDistance(PixelAt(screen, 25, 60), Color32(255, 0, 255, 255)), 2);
    // Outside the quad: the screen camera's black.
    EXPECT_LE(ChannelDistance(PixelAt(screen, 5, 60), Color32(0, 0, 0, 255)), 2);
    EXPECT_EQ(RenderPipeline::lastFrameStats().camerasRendered, 2);

    // Read the texture itself back while it is active.
    RenderTexture::SetActive(target);
    auto copy = New<Texture2D>(64, 64, TextureFormat::RGBA32, false);
    copy->ReadPixels(Rect(0, 0, 64, 64), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_LE(ChannelDistance(PixelAt(copy, 32, 32), Color32(0, 255, 0, 255)), 2);
    EXPECT_LE(ChannelDistance(PixelAt(copy, 2, 2), Color32(255, 0, 255, 255)), 2);
}

TEST_F(RenderTextureTest, ExplicitRenderDrawsADisabledCamera) {
    auto target = New<RenderTexture>(32, 32, 16);
    auto camera = MakeOrthoCamera(1.0f, Color::red(), "Thumbnail Camera");
    camera->targetTexture = target;
    camera->SetEnabled(false);
    RenderTexture::SetActive(target);
    GL::Clear(true, true, Color::blue());
    RenderTexture::SetActive(nullptr);

    camera->Render();
    RenderTexture::SetActive(target);
    auto copy = New<Texture2D>(32, 32, TextureFormat::RGBA32, false);
    copy->ReadPixels(Rect(0, 0, 32, 32), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_LE(ChannelDistance(PixelAt(copy, 16, 16), Color32(255, 0, 0, 255)), 1);
}

TEST_F(RenderTextureTest, ViewportRectLimitsTheCameraToPartOfTheScreen) {
    auto full = MakeOrthoCamera(2.0f, Color::blue(), "Full");
    auto corner = MakeOrthoCamera(2.0f, Color::red(), "Corner");
    corner->depth = 1;
    corner->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);  // top-right quarter
    EXPECT_EQ(corner->pixelWidth(), kScreenWidth / 2);
    EXPECT_EQ(corner->pixelRect(), Rect(80, 60, 80, 60));
    auto screen = RenderAndCapture();
    EXPECT_EQ(PixelAt(screen, 120, 90), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(screen, 40, 90), Color32(0, 0, 255, 255));
    EXPECT_EQ(PixelAt(screen, 120, 30), Color32(0, 0, 255, 255));
}
