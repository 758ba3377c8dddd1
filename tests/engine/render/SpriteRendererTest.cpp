// Sprites: size from pixels per unit, pivot, tint, flipping, sorting, resources.
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

// 20 x 10 pixels: left half red, right half blue.
Ref<Texture2D> TwoColourTexture() {
    auto texture = New<Texture2D>(20, 10, TextureFormat::RGBA32, false);
    // Point filtering stops red and blue from blending at the boundary, so a sample taken inside
    // either half has exactly that half's colour. The exact colour comparisons in the tests rely
    // on this.
    texture->filterMode = FilterMode::Point;
    std::vector<Color32> pixels(200);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Pixels are stored row by row, 20 to a row, so pixel (15, 5) is entry 5 * 20 + 15 =
            // 115 and, with x at least 10, is blue.
            pixels[y * 20 + x] = x < 10 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// Returns the renderer rather than its object, since the tests mostly change renderer settings;
// the transform is still reachable through it.
Ref<SpriteRenderer> MakeSpriteObject(const Ref<Sprite>& sprite, Vector3 position) {
    auto object = GameObject::Create("Sprite");
    object->transform()->SetPosition(position);
    auto renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    return renderer;
}

}  // namespace

class SpriteRendererTest : public RenderTest {};

TEST_F(SpriteRendererTest, SpriteSizeAndBoundsComeFromPixelsPerUnitAndPivot) {
    auto texture = TwoColourTexture();
    // At 10 pixels per unit, 20 x 10 pixels become 2 x 1 units. The pivot is passed as a fraction
    // of the rect but read back in pixels: (0.5, 0.5) gives (10, 5).
    auto centred = Sprite::Create(texture, Rect(0, 0, 20, 10), Vector2(0.5f, 0.5f), 10);
    EXPECT_TRUE(centred->bounds().size() == Vector3(2, 1, 0));
    EXPECT_TRUE(centred->bounds().center == Vector3::zero());
    EXPECT_TRUE(centred->pivot() == Vector2(10, 5));
    // With the pivot in the corner, the 1 x 1 unit sprite extends from 0 to 1 on both axes, so its
    // centre is (0.5, 0.5). The rect starts at pixel 10 of 20, which gives a UV start of 0.5 and a
    // UV width of 10 / 20 = 0.5.
    auto corner = Sprite::Create(texture, Rect(10, 0, 10, 10), Vector2(0, 0), 10);
    EXPECT_TRUE(corner->bounds().center == Vector3(0.5f, 0.5f, 0));
    EXPECT_TRUE(corner->uvRect() == Rect(0.5f, 0, 0.5f, 1));
    // The rect would end at 15 + 10 = 25, past the texture's width of 20, and Create answers with
    // null.
    EXPECT_EQ(Sprite::Create(texture, Rect(15, 0, 10, 10)), nullptr);  // outside the texture

    auto renderer = MakeSpriteObject(centred, Vector3(3, 1, 0));
    // Renderer bounds are in world space, so a scale of 2 turns 2 x 1 units into 4 x 2. The centre
    // stays at the object's position because the pivot is the sprite's centre.
    renderer->transform()->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_TRUE(renderer->bounds().center == Vector3(3, 1, 0));
    EXPECT_TRUE(renderer->bounds().size() == Vector3(4, 2, 0));
}

TEST_F(SpriteRendererTest, DrawnTintedAndFlipped) {
    auto camera = MakeOrthoCamera(2.0f);  // 30 pixels per unit
    auto sprite = Sprite::Create(TwoColourTexture(), Rect(0, 0, 20, 10), Vector2(0.5f, 0.5f), 10);
    auto renderer = MakeSpriteObject(sprite, Vector3::zero());
    auto image = RenderAndCapture();
    // 2 x 1 units: x 50..110, y 45..75; red on the left.
    EXPECT_EQ(PixelAt(image, 60, 60), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, 100, 60), Color32(0, 0, 255, 255));
    // Row 40 is below the sprite's lower edge at 45, so the background shows.
    EXPECT_EQ(PixelAt(image, 60, 40), Color32(0, 0, 0, 255));

    // Flipping swaps the halves around the central pivot, so x = 60 now shows blue. Half alpha
    // over black gives 255 * 0.5 = 127.5, hence 128 with a tolerance of 1 for rounding.
    renderer->flipX = true;
    renderer->color = Color(1, 1, 1, 0.5f);
    image = RenderAndCapture();
    EXPECT_LE(ChannelDistance(PixelAt(image, 60, 60), Color32(0, 0, 128, 255)), 1);
    EXPECT_LE(ChannelDistance(PixelAt(image, 100, 60), Color32(128, 0, 0, 255)), 1);
}

TEST_F(SpriteRendererTest, SortingLayerThenOrderDecidesWhatIsOnTop) {
    // Layers are listed from back to front. Default sits in the middle here, which is why
    // Background has a negative value further down.
    SortingLayer::Define({"Background", "Default", "Front"});
    MakeOrthoCamera(2.0f);
    auto white = New<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    white->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
    // Four pixels at 4 per unit make a 1 x 1 square. Both objects cover the screen centre, so the
    // pixel at (80, 60) shows which was drawn last.
    auto sprite = Sprite::Create(white, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 4);
    auto near = MakeSpriteObject(sprite, Vector3(0, 0, -1));  // nearer the camera
    near->color = Color::red();
    auto far = MakeSpriteObject(sprite, Vector3(0, 0, 1));
    far->color = Color::green();

    // Same layer and order: the nearer one is drawn last.
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(255, 0, 0, 255));
    // Within one layer the higher order wins, even over an object nearer the camera.
    far->sortingOrder = 1;
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(0, 255, 0, 255));
    // The layer is compared before the order: near has order 0 but is in Front, so it covers far,
    // which has order 1 in Default.
    near->SetSortingLayerName("Front");
    EXPECT_EQ(near->sortingLayerName(), "Front");
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(255, 0, 0, 255));
    // With both in Front the layers tie again, and order 2 against 0 decides.
    far->SetSortingLayerName("Front");
    far->sortingOrder = 2;
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(0, 255, 0, 255));
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Background"), 0);
    // The layer list is static and outlives the test, so it is reduced to Default for whatever
    // runs next.
    SortingLayer::Define({"Default"});
}

TEST_F(SpriteRendererTest, SpriteCanChangeWhileDisabled) {
    MakeOrthoCamera(2.0f);
    auto texture = TwoColourTexture();
    auto red = Sprite::Create(texture, Rect(0, 0, 10, 10), Vector2(0.5f, 0.5f), 10);
    auto blue = Sprite::Create(texture, Rect(10, 0, 10, 10), Vector2(0.5f, 0.5f), 10);
    auto renderer = MakeSpriteObject(red, Vector3::zero());
    renderer->SetEnabled(false);
    renderer->sprite = blue;  // as an animation does while the renderer is hidden
    // The black pixel shows that the disabled renderer drew nothing. Once it is enabled, blue must
    // appear rather than the red sprite it held when it was disabled.
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(0, 0, 0, 255));
    renderer->SetEnabled(true);
    EXPECT_EQ(PixelAt(RenderAndCapture(), 80, 60), Color32(0, 0, 255, 255));
}

TEST_F(SpriteRendererTest, ImageFilesLoadAsTexturesAndSprites) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(TempPath("assets"));
    fs::create_directories(root / "Pictures");
    const auto png = TwoColourTexture()->EncodeToPNG();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(root / "Pictures" / "flag.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The asset root is static state, so the old value is kept here and put back at the end of the
    // test.
    const std::string previousRoot = Resources::assetRoot();
    Resources::SetAssetRoot(root.string());

    // The path is relative to the asset root and has no extension; the texture takes its name from
    // the last part, "flag".
    auto texture = Resources::Load<Texture2D>("Pictures/flag");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "flag");
    EXPECT_EQ(texture->width(), 20);
    EXPECT_EQ(PixelAt(texture, 15, 5), Color32(0, 0, 255, 255));
    auto sprite = Resources::Load<Sprite>("Pictures/flag");
    ASSERT_TRUE(sprite);
    // Loading the same path as a sprite gives one that refers to the texture already loaded and
    // covers the whole image.
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_TRUE(sprite->rect() == Rect(0, 0, 20, 10));

    Resources::Clear();
    Resources::SetAssetRoot(previousRoot);
}
