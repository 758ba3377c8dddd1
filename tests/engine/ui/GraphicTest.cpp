// What graphics hand their canvas: image shapes (simple, sliced, filled), label layout
// inside margins, clipping, group alpha, and batching by texture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using uitest::UITest;

// Sums the triangles' areas from their x and y alone. Overlapping triangles count twice, so pieces
// laid over each other show up as too large a total.
float Area(const UIMesh& mesh) {
    float area = 0.0f;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round on an empty
    // mesh. Here an empty mesh simply gives zero.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3& a = mesh.vertices[mesh.indices[i]].position;
        const Vector3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the absolute cross product of two edges, so the winding does not matter. For (0,0),
        // (2,0), (0,2) it is |2 * 2 - 0 * 0| * 0.5 = 2.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class GraphicTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    Ref<Image> MakeImage(Vector2 size) {
        auto rect = MakeRect("Image", canvas->transform(), {0, 0}, size);
        return rect->gameObject()->AddComponent<Image>();
    }
    // Asks the graphic for its mesh directly, without the canvas's batching. Positions are
    // therefore relative to the graphic's own pivot: a centred image 200 wide runs from -100 to
    // 100.
    static UIMesh Populate(Graphic& graphic) {
        UIMesh mesh;
        graphic.PopulateMesh(mesh, GraphicContext());
        return mesh;
    }
    Ref<Canvas> canvas;
};

TEST_F(GraphicTest, SimpleImageIsItsRectAndKeepsTheSpriteShapeWhenAsked) {
    auto texture = New<Texture2D>(64, 32);
    auto image = MakeImage({200, 200});
    image->sprite = Sprite::Create(texture, Rect(0, 0, 64, 32));
    UIMesh mesh = Populate(*image);
    EXPECT_FLOAT_EQ(Area(mesh), 200 * 200);
    // The sprite is twice as wide as it is high, so inside 200 x 200 it keeps the full width and
    // drops to a height of 100.
    image->preserveAspect = true;
    mesh = Populate(*image);
    EXPECT_FLOAT_EQ(Area(mesh), 200 * 100);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64, 32));
}

TEST_F(GraphicTest, SlicedImageKeepsItsBorders) {
    auto texture = New<Texture2D>(32, 32);
    auto image = MakeImage({200, 100});
    image->sprite =
        Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100.0f, Vector4(8, 8, 8, 8));
    image->type = Image::Type::Sliced;
    UIMesh mesh = Populate(*image);
    // Nine pieces of two triangles each, with three indices per triangle, make 54 indices.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_FLOAT_EQ(Area(mesh), 200 * 100);
    // The corner piece is 8 x 8 units showing the 8 x 8 texel corner.
    bool foundCorner = false;
    for (const UIVertex& v : mesh.vertices) {
        // Looks for the inner point of the lower-left corner, at (-92, -42). The border is 8 of 32
        // texels, so the texture coordinate there must be 8 / 32 = 0.25 on both axes.
        if (std::fabs(v.position.x - (-100 + 8)) < 1e-3f &&
            std::fabs(v.position.y - (-50 + 8)) < 1e-3f) {
            EXPECT_NEAR(v.uv.x, 0.25f, 1e-5f);
            EXPECT_NEAR(v.uv.y, 0.25f, 1e-5f);
            // Without this flag the test would pass even if no vertex lay at that point and
            // neither texture check had run.
            foundCorner = true;
        }
    }
    EXPECT_TRUE(foundCorner);
    image->fillCenter = false;
    mesh = Populate(*image);
    // The borders take 8 units from each side, which leaves a centre of 184 x 84. Without it the
    // frame covers 20000 - 15456 = 4544.
    EXPECT_NEAR(Area(mesh), 200 * 100 - 184 * 84, 1e-2f);
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    // Kept apart from the amount because a radial fill sweeps an angle, and on a square equal
    // angles do not always cover equal areas.
    float share;  // of the rect's area
};

class ImageFillTest : public GraphicTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillsItsShare) {
    const FillCase& c = GetParam();
    auto image = MakeImage({100, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    EXPECT_NEAR(Area(Populate(*image)), 100 * 100 * c.share, 0.5f);
}

// The radial amounts are picked so that symmetry makes area and angle agree. Half of Radial90
// sweeps 45 degrees and cuts the square along its diagonal, exactly half. An amount of 0.25 would
// sweep 22.5 degrees and cover only about 0.207 of it. The last row checks that an amount of zero
// draws no area.
INSTANTIATE_TEST_SUITE_P(Table, ImageFillTest,
                         ::testing::Values(FillCase{Image::FillMethod::Horizontal, 0, 0.3f, 0.3f},
                                           FillCase{Image::FillMethod::Vertical, 1, 0.7f, 0.7f},
                                           FillCase{Image::FillMethod::Radial360, 0, 0.25f, 0.25f},
                                           FillCase{Image::FillMethod::Radial360, 2, 0.5f, 0.5f},
                                           FillCase{Image::FillMethod::Radial360, 3, 0.75f, 0.75f},
                                           FillCase{Image::FillMethod::Radial360, 1, 0.125f,
                                                    0.125f},
                                           FillCase{Image::FillMethod::Radial360, 0, 1.0f, 1.0f},
                                           FillCase{Image::FillMethod::Radial180, 0, 0.5f, 0.5f},
                                           FillCase{Image::FillMethod::Radial90, 0, 0.5f, 0.5f},
                                           FillCase{Image::FillMethod::Radial90, 2, 1.0f, 1.0f},
                                           FillCase{Image::FillMethod::Horizontal, 0, 0.0f, 0.0f}));

TEST_F(GraphicTest, RadialFillStartsWhereTheOriginSays) {
    auto image = MakeImage({100, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Top360;
    image->fillClockwise = true;
    image->fillAmount = 0.25f;
    // Clockwise from the top a quarter turn covers the upper-right quarter only.
    UIMesh mesh = Populate(*image);
    // The image is centred on its pivot, so the upper-right quarter is where x and y are both at
    // least zero. The small tolerance allows for rounding at the centre and along the cut.
    for (const UIVertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
}

TEST_F(GraphicTest, LabelLaysOutInsideItsMargins) {
    auto rect = MakeRect("Label", canvas->transform(), {0, 0}, {300, 100});
    auto label = rect->gameObject()->AddComponent<Label>();
    label->text = "Hello";
    label->fontSize = 20;
    // The order is left, top, right, bottom, as the checks below show: the right edge moves in by
    // 20 and the bottom edge up by 15.
    label->margin = Vector4(10, 5, 20, 15);
    label->alignment = TextAlignmentOptions::BottomRight;
    Bounds bounds = label->textBounds();
    EXPECT_NEAR(bounds.max().x, 150 - 20, 0.01f);
    EXPECT_NEAR(bounds.min().y, -50 + 15, 0.01f);
    EXPECT_FALSE(label->isWorldSpace());
    // The preferred width includes the side margins, 10 + 20 = 30, on top of the bare text.
    EXPECT_NEAR(label->preferredWidth(),
                TextLayout::PreferredSize("Hello", Font::Default(), 20).x + 30, 0.01f);

    // From here the size is searched for between the two limits, and the fontSize of 20 set above
    // no longer decides it.
    label->enableAutoSizing = true;
    label->fontSizeMin = 10;
    label->fontSizeMax = 200;
    EXPECT_GT(label->currentFontSize(), 40.0f);
    // The margins leave 100 - 5 - 15 = 80 units of height, which holds the text well below the
    // upper size limit of 200.
    EXPECT_LE(label->renderedHeight(), 80.0f + 0.01f);
}

TEST_F(GraphicTest, LabelOutsideACanvasIsAWorldLabel) {
    auto object = GameObject::Create("Sign");
    auto label = object->AddComponent<Label>();
    EXPECT_TRUE(label->isWorldSpace());
    // A label with no canvas above it gets a rect of its own, with this default size.
    EXPECT_EQ(label->rectTransform()->sizeDelta(), Vector2(20, 5));
    label->text = "Hi";
    label->fontSize = 10;  // one world unit per em
    EXPECT_NEAR(label->renderedHeight(), Font::Default()->LineHeight(1.0f), 1e-3f);
    // The renderer and its mesh are looked at only after a frame has run, and so is the sorting
    // order set further down. Disabling the label is checked with no frame in between.
    Frame();
    EXPECT_TRUE(object->GetComponent<MeshRenderer>());
    auto mesh = object->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    // Four vertices per glyph and two glyphs make eight.
    EXPECT_EQ(mesh->vertexCount(), 8) << "two glyph quads";
    label->sortingOrder = 7;
    Frame();
    EXPECT_EQ(object->GetComponent<MeshRenderer>()->sortingOrder, 7);
    label->SetEnabled(false);
    EXPECT_FALSE(object->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(GraphicTest, TextUsesLegacyDefaults) {
    auto rect = MakeRect("Text", canvas->transform(), {0, 0}, {160, 30});
    auto text = rect->gameObject()->AddComponent<Text>();
    text->text = "one two three four five six";
    // Wrapped and truncated to the lines that fit.
    EXPECT_EQ(text->layout().lines.size(), 1u);
    // With overflow allowed the lines are no longer limited by the 30 unit height, so the rest of
    // the wrapped text appears.
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GT(text->layout().lines.size(), 1u);
    text->resizeTextForBestFit = true;
    // Truncation is turned back on, so the height counts again and best fit has to shrink the
    // text.
    text->verticalOverflow = VerticalWrapMode::Truncate;
    float size = text->layout().fontSize;
    EXPECT_EQ(size, std::floor(size)) << "best fit uses whole sizes";
    EXPECT_LT(size, 14.0f);
}

TEST_F(GraphicTest, CanvasBatchesByTextureAndClipsToMasks) {
    auto maskRect = MakeRect("Mask", canvas->transform(), {0, 0}, {100, 100});
    maskRect->gameObject()->AddComponent<Image>();
    maskRect->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    // The mask covers 100 units around the canvas centre. Inner is as large but shifted right by
    // 50, so only its left half lies within the mask.
    auto inner = MakeRect("Inner", maskRect->transform(), {50, 0}, {100, 100});
    auto a = inner->gameObject()->AddComponent<Image>();
    auto second = MakeRect("Second", canvas->transform(), {300, 0}, {10, 10});
    second->gameObject()->AddComponent<Image>();
    auto raw = MakeRect("Raw", canvas->transform(), {-300, 0}, {10, 10});
    raw->gameObject()->AddComponent<RawImage>()->texture = New<Texture2D>(4, 4);

    CanvasDrawList list(*canvas);
    // The items come in hierarchy order: the mask's image, Inner, Second, Raw. The hidden mask
    // image keeps its entry, so the list has four items although three are drawn.
    ASSERT_EQ(list.items().size(), 4u);
    EXPECT_FALSE(list.items()[0].visible) << "the mask hides its own graphic";
    auto batches = CanvasBatcher::Build(list);
    // Inner and Second share the white texture; Raw has its own.
    ASSERT_EQ(batches.size(), 2u);
    // Inner is cut to the mask: half of it shows.
    UIMesh innerOnly;
    innerOnly.vertices = batches[0].mesh.vertices;
    // The batch holds Inner first and then Second, whose single quad takes the last six indices.
    // Dropping those leaves Inner alone. The vertices are copied whole so that the remaining
    // indices still match, and unused ones add no area.
    innerOnly.indices.assign(batches[0].mesh.indices.begin(), batches[0].mesh.indices.end() - 6);
    EXPECT_NEAR(Area(innerOnly), 50 * 100, 0.01f);
    for (int index : innerOnly.indices) {
        // Batched positions are in canvas space, unlike those from Populate: the centre is at x
        // 400 and the mask ends at 400 + 50 = 450.
        EXPECT_LE(innerOnly.vertices[index].position.x, 450.0f + 1e-3f);
    }
    // The hidden mask image still takes depth 0, so Inner comes out at 1.
    EXPECT_EQ(a->depth(), 1);
}

TEST_F(GraphicTest, GroupAlphaAndTintMultiplyTheColour) {
    auto rect = MakeRect("Faded", canvas->transform(), {0, 0}, {10, 10});
    auto image = rect->gameObject()->AddComponent<Image>();
    image->color = Color(1, 0.5f, 0, 1);
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // With a duration of zero the tint applies at once, so the batches can be built without
    // running a frame.
    image->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0.0f, true, true);
    auto batches = CanvasBatcher::Build(CanvasDrawList(*canvas));
    ASSERT_EQ(batches.size(), 1u);
    Color32 c = batches[0].mesh.vertices[0].color;
    // Red is 1 * 0.5 = 0.5, or 127.5 rounded to 128. Green is 0.5 * 0.5 = 0.25, or 63.75 rounded
    // to 64. The group's alpha scales only the alpha channel: 1 * 1 * 0.5 gives 128 again. Had it
    // scaled the colours too, red would be 64.
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 64);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 128);
}

TEST_F(GraphicTest, ColourFadesOverTime) {
    auto rect = MakeRect("Fading", canvas->transform(), {0, 0}, {10, 10});
    auto image = rect->gameObject()->AddComponent<Image>();
    image->CrossFadeAlpha(0.0f, 0.5f, true);
    // Fifteen frames bring the half-second fade to about its middle. The tolerance allows for a
    // frame more or less.
    Frame(15);
    EXPECT_NEAR(image->tint().a, 0.5f, 0.05f);
    // Twenty more frames run past the end of the fade, so this also checks that the alpha stops at
    // zero and does not go below it.
    Frame(20);
    EXPECT_FLOAT_EQ(image->tint().a, 0.0f);
}

}  // namespace
