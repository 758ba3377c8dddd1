// Overlay passes: textures and immediate GL drawing over the cameras, in pixels; the UI
// text and wipe shaders.
#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"

using namespace engine;
using namespace rendertest;

namespace {

// Removes its overlay pass when the test ends.
struct ScopedOverlay {
    // The handle from AddOverlayPass, kept because removal needs it.
    int id;
    ScopedOverlay(std::function<void()> draw, int order = 0)
        : id(RenderPipeline::AddOverlayPass(std::move(draw), order)) {}
    // Locals are destroyed in reverse order, so an overlay declared after what its callback
    // captures by reference is removed while those objects still exist.
    ~ScopedOverlay() { RenderPipeline::RemoveOverlayPass(id); }
};

// With every pixel alike, neither filtering nor the exact sampling point can affect the colour
// drawn. Apply follows SetPixels32 because these textures are drawn and not just read back.
Ref<Texture2D> Solid(Color32 colour, TextureFormat format = TextureFormat::RGBA32) {
    auto texture = New<Texture2D>(8, 8, format, false);
    texture->SetPixels32(std::vector<Color32>(64, colour));
    texture->Apply();
    return texture;
}

}  // namespace

class OverlayTest : public RenderTest {};

TEST_F(OverlayTest, DrawTextureFillsItsPixelRectOverTheCameras) {
    MakeOrthoCamera(2.0f, Color::blue());
    MakeColouredPrimitive(PrimitiveType::Cube, Color::white(), Vector3::zero());
    auto texture = Solid(Color32(255, 0, 0, 255));
    std::vector<int> order;
    // Added first but with the higher order, so the recorded {1, 2} proves that the order value
    // decides and not the time of adding.
    ScopedOverlay second([&] { order.push_back(2); }, 20);
    ScopedOverlay first(
        [&] {
            order.push_back(1);
            // Pixel rects start at the bottom left: this one covers columns 70 to 89 and rows 50
            // to 59. The cube behind it is 30 pixels wide around (80, 60), so it shows just
            // outside the rect, at (69, 55) and (80, 60).
            Graphics::DrawTexture(Rect(70, 50, 20, 10), texture, Rect(0, 0, 1, 1), Color::white());
        },
        10);
    auto image = RenderAndCapture();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(PixelAt(image, 70, 50), Color32(255, 0, 0, 255));  // bottom-left pixel of the rect
    EXPECT_EQ(PixelAt(image, 89, 59), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, 80, 60), Color32(255, 255, 255, 255));  // above it: the cube
    EXPECT_EQ(PixelAt(image, 69, 55), Color32(255, 255, 255, 255));
    EXPECT_EQ(PixelAt(image, 5, 5), Color32(0, 0, 255, 255));
}

TEST_F(OverlayTest, SourceRectPicksPartOfTheTextureAndColourTints) {
    MakeOrthoCamera(2.0f, Color::black());
    auto texture = New<Texture2D>(2, 1, TextureFormat::RGBA32, false);
    // Point filtering keeps the red and green texels from mixing where they meet.
    texture->filterMode = FilterMode::Point;
    texture->SetPixels32({Color32(255, 0, 0, 255), Color32(0, 255, 0, 255)});
    texture->Apply();
    ScopedOverlay pass([&] {
        // The source rect is in 0 to 1 texture coordinates, so x from 0.5 to 1 is the right texel,
        // green. The next call takes the left one, and its half alpha over black turns red 255
        // into about 128.
        Graphics::DrawTexture(Rect(0, 0, 40, 40), texture, Rect(0.5f, 0, 0.5f, 1), Color::white());
        Graphics::DrawTexture(Rect(50, 0, 40, 40), texture, Rect(0, 0, 0.5f, 1),
                              Color(1, 1, 1, 0.5f));
    });
    auto image = RenderAndCapture();
    EXPECT_EQ(PixelAt(image, 20, 20), Color32(0, 255, 0, 255));
    EXPECT_LE(ChannelDistance(PixelAt(image, 70, 20), Color32(128, 0, 0, 255)), 1);
}

TEST_F(OverlayTest, GLQuadsAndLinesUseTheMatrixStack) {
    MakeOrthoCamera(2.0f, Color::black());
    ScopedOverlay pass([] {
        GL::PushMatrix();
        // Moves the quad to columns 100 to 119 and rows 10 to 29, so (110, 20) is inside and (95,
        // 20) is not.
        GL::MultMatrix(Matrix4x4::Translate(Vector3(100, 10, 0)));
        GL::Begin(GL::QUADS);
        GL::Color(Color::green());
        GL::Vertex3(0, 0, 0);
        GL::Vertex3(0, 20, 0);
        GL::Vertex3(20, 20, 0);
        GL::Vertex3(20, 0, 0);
        GL::End();
        // Without this the translation would also move the line drawn next.
        GL::PopMatrix();
        GL::Begin(GL::LINES);
        GL::Color(Color::white());
        // Half a pixel up is the centre of row 100, so the line falls on that row and not on the
        // border between two.
        GL::Vertex3(0, 100.5f, 0);
        GL::Vertex3(160, 100.5f, 0);
        GL::End();
        // In 0..1 coordinates after LoadOrtho.
        GL::LoadOrtho();
        // A tenth of the screen is 16 x 12 pixels, so this triangle covers (2, 2) in the corner.
        // It is drawn last, as the pixel coordinates used above no longer apply.
        GL::Begin(GL::TRIANGLES);
        GL::Color(Color::red());
        GL::Vertex3(0, 0, 0);
        GL::Vertex3(0, 0.1f, 0);
        GL::Vertex3(0.1f, 0, 0);
        GL::End();
    });
    auto image = RenderAndCapture();
    EXPECT_EQ(PixelAt(image, 110, 20), Color32(0, 255, 0, 255));
    EXPECT_EQ(PixelAt(image, 95, 20), Color32(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, 40, 100), Color32(255, 255, 255, 255));
    EXPECT_EQ(PixelAt(image, 40, 98), Color32(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, 2, 2), Color32(255, 0, 0, 255));
}

TEST_F(OverlayTest, TextShaderTakesCoverageFromSingleChannelAtlases) {
    MakeOrthoCamera(2.0f, Color::black());
    auto text = New<Material>(Shader::Find("UI/Text"));
    text->SetColor(Color(1, 1, 0, 1));
    // The three atlases hold coverage in different places: red for R8, alpha for Alpha8 and
    // RGBA32. The last is black but opaque and must still come out as full yellow, so the text
    // shader ignores its colour.
    auto red8 = Solid(Color32(128, 0, 0, 255), TextureFormat::R8);
    auto alpha8 = Solid(Color32(0, 0, 0, 64), TextureFormat::Alpha8);
    auto rgba = Solid(Color32(0, 0, 0, 255));
    ScopedOverlay pass([&] {
        Graphics::DrawTexture(Rect(0, 0, 20, 20), red8, Rect(0, 0, 1, 1), Color::white(), text);
        Graphics::DrawTexture(Rect(30, 0, 20, 20), alpha8, Rect(0, 0, 1, 1), Color::white(), text);
        Graphics::DrawTexture(Rect(60, 0, 20, 20), rgba, Rect(0, 0, 1, 1), Color::white(), text);
        // Alpha8 through the default UI shader reads as white with that alpha.
        Graphics::DrawTexture(Rect(90, 0, 20, 20), alpha8, Rect(0, 0, 1, 1), Color::white());
    });
    auto image = RenderAndCapture();
    // Coverage 128 of 255 blends yellow half over black, giving 128 in red and green; Alpha8 with
    // 64 gives a quarter in the same way.
    EXPECT_LE(ChannelDistance(PixelAt(image, 10, 10), Color32(128, 128, 0, 255)), 2);
    EXPECT_LE(ChannelDistance(PixelAt(image, 40, 10), Color32(64, 64, 0, 255)), 2);
    EXPECT_LE(ChannelDistance(PixelAt(image, 70, 10), Color32(255, 255, 0, 255)), 2);
    EXPECT_LE(ChannelDistance(PixelAt(image, 100, 10), Color32(64, 64, 64, 255)), 2);
}

TEST_F(OverlayTest, WipeRevealsFromTheCentreUpToTheCutoff) {
    MakeOrthoCamera(2.0f, Color::black());
    auto wipe = New<Material>(Shader::Find("UI/Wipe"));
    auto white = Solid(Color32(255, 255, 255, 255));
    ScopedOverlay pass([&] {
        Graphics::DrawTexture(Rect(0, 0, 160, 120), white, Rect(0, 0, 1, 1), Color::white(), wipe);
    });
    struct Case {
        float cutoff;
        float mode;
        // Whether the middle, the top right corner and the bottom left corner are revealed. In
        // mode 0 the middle opens first and the corners last; in mode 1 the bottom left opens
        // first, then the middle, then the top right.
        bool centre, corner, bottomLeft;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false, false, false}, {0.5f, 0.0f, true, false, false},
        {1.0f, 0.0f, true, true, true},    {0.3f, 1.0f, false, false, true},
        {0.6f, 1.0f, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cutoff " << c.cutoff << " mode " << c.mode);
        // All cases share one material, which the overlay draws again each frame, so both values
        // are set every time or the last case's would remain.
        wipe->SetFloat("_Cutoff", c.cutoff);
        wipe->SetFloat("_WipeMode", c.mode);
        auto image = RenderAndCapture();
        // The screen is white where revealed and black elsewhere, so one channel and a threshold
        // halfway are enough.
        auto lit = [&](int x, int y) { return PixelAt(image, x, y).r > 128; };
        EXPECT_EQ(lit(80, 60), c.centre);
        EXPECT_EQ(lit(158, 118), c.corner);
        EXPECT_EQ(lit(2, 2), c.bottomLeft);
    }
}
