// UI drawn for real: a headless GL context (offscreen SDL, llvmpipe) renders overlay
// canvases, legacy GUI, OnGUI and world labels; the screenshot is kept for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/GUIUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;

// Renders whole frames through a real window and GL context and judges them by reading pixels
// back. One window serves the whole suite; SetUp then builds a fresh world whose camera clears to
// a flat colour, so drawn pixels can be told from the background. A test places its objects, calls
// RenderFrame to step the player and capture the screen, and samples the image. Captured pixels
// count y up from the bottom, as the overlay canvas rects do here, while OnGUI rects count y down
// from the top, so kHeight converts between the two.
constexpr int kWidth = 480;
constexpr int kHeight = 270;

// Draws a rotated texture and a label from OnGUI.
class Spinner : public Behaviour {
public:
    // The pivot is the middle of the 40 x 40 square, (400 + 20, 30 + 20), so the square turns in
    // place. Its corners end up 20 * sqrt(2), about 28.3, straight above, below and beside (420,
    // 50).
    void OnGUI() override {
        ++calls;
        GUIUtility::RotateAroundPivot(45.0f, {420, 50});
        GUI::DrawTexture(Rect(400, 30, 40, 40), Texture2D::whiteTexture());
        // The matrix stays in force for later draws in this call, so without the reset the label
        // would be turned about (420, 50) as well.
        GUI::matrix = Matrix4x4::identity();
        GUI::Label(Rect(330, 80, 140, 30), "OnGUI label");
    }
    int calls = 0;
};

// Draws one cell of a 2 x 2 sheet, as sprite-sheet frames are drawn.
class SheetFrame : public Behaviour {
public:
    void OnGUI() override {
        // Texture coordinates run from 0 to 1 with y up, so this rect takes the upper right
        // quarter, which is pixel (1, 1) of a 2 x 2 sheet.
        GUI::DrawTextureWithTexCoords(Rect(100, 100, 60, 40), sheet, Rect(0.5f, 0.5f, 0.5f, 0.5f));
    }
    // Assigned by the test before the first frame, because OnGUI hands it straight to the draw
    // call.
    Ref<Texture2D> sheet;
};

class LabelRenderTest : public ::testing::Test {
protected:
    // Runs once for the suite. The outcome is kept in opened_ so that each test can fail with a
    // clear message.
    static void SetUpTestSuite() { opened_ = Window::Open(kWidth, kHeight, "ui tests", true); }
    static void TearDownTestSuite() {
        Window::Close();
        // Screen is static state that outlives the suite, so its size goes back to the one the
        // other UI tests use.
        Screen::SetSize(uitest::kScreenWidth, uitest::kScreenHeight);
    }
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown may not
        // rely on anything set below this line.
        ASSERT_TRUE(opened_) << "no offscreen GL context";
        Player::ResetWorld();
        UISystem::Install();
        EventSystem::SetPointerSource(std::make_shared<ManualPointerSource>());
        auto cameraObject = GameObject::Create("Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        // A solid clear gives every undrawn pixel one known value, which the tests compare against
        // exactly.
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.12f, 0.14f, 0.2f, 1.0f);
    }
    void TearDown() override {
        EventSystem::SetPointerSource(nullptr);
        Player::ResetWorld();
    }
    // Each call is exactly one player step of 1/60 s followed by a capture, so the number of calls
    // is also the number of OnGUI calls a behaviour gets.
    Ref<Texture2D> RenderFrame() {
        Player::Step(1.0f / 60.0f);
        return ScreenCapture::CaptureScreenshotAsTexture();
    }
    // Anchors and pivot all sit at the bottom left, so the rect's x and y are the distance from
    // the canvas's lower left corner and its width and height are the size. In an overlay canvas,
    // Rect(20, 200, 280, 50) covers pixels x 20..300 and y 200..250.
    static Ref<RectTransform> Place(const Ref<Canvas>& canvas, const std::string& name,
                                    const Rect& screen) {
        auto object = GameObject::Create(name);
        object->transform()->SetParent(canvas->transform(), false);
        auto rect = RectTransform::Ensure(*object);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({screen.width, screen.height});
        rect->SetAnchoredPosition({screen.x, screen.y});
        return rect;
    }

    Ref<Camera> camera;
    // A fixture member, so it exists before SetUp runs and also counts errors logged while the
    // world is built.
    testsupport::LogCapture log;
    static inline bool opened_ = false;
};

// Pixels in a box whose colour is between the background and the text colour: the
// anti-aliased edge. Returns {edge pixels, fully covered pixels}.
std::pair<int, int> EdgeAndSolid(const Ref<Texture2D>& image, const Rect& box, Color32 background,
                                 Color32 ink) {
    int edge = 0;
    int solid = 0;
    // The upper bounds are exclusive: a box from x 20 to 300 reads 280 columns, the last at 299.
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
            Color32 c = static_cast<Color32>(image->GetPixel(x, y));
            // Distance is the sum of the three channel differences; alpha is ignored. The bytes
            // are promoted to int before subtracting, so a darker pixel gives a negative number
            // and not a wrapped one.
            int fromBackground = std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                                 std::abs(c.b - background.b);
            int fromInk = std::abs(c.r - ink.r) + std::abs(c.g - ink.g) + std::abs(c.b - ink.b);
            // The small allowance absorbs rounding in blending and readback. Ink is tested first,
            // so a fully covered pixel is never counted as edge as well.
            if (fromInk <= 6) {
                ++solid;
            } else if (fromBackground > 30) {
                // A pixel within 30 of the background counts as neither. Anything else that is not
                // ink lands here, so the box must hold nothing but the text and its backdrop.
                ++edge;
            }
        }
    }
    return {edge, solid};
}

TEST_F(LabelRenderTest, LabelsRenderCrispAndAntiAliased) {
    auto canvasObject = GameObject::Create("Canvas");
    auto canvas = canvasObject->AddComponent<Canvas>();

    auto panel =
        Place(canvas, "Panel", Rect(10, 150, 300, 110))->gameObject()->AddComponent<Image>();
    panel->color = Color(0.95f, 0.75f, 0.2f, 1.0f);

    auto title =
        Place(canvas, "Title", Rect(20, 200, 280, 50))->gameObject()->AddComponent<Label>();
    title->text = "Blockbox 123";
    title->fontSize = 36;
    title->fontStyle = FontStyle::Bold;
    title->color = Color(0.1f, 0.1f, 0.3f, 1.0f);
    title->alignment = TextAlignmentOptions::Center;

    auto caption =
        Place(canvas, "Caption", Rect(20, 155, 220, 40))->gameObject()->AddComponent<Label>();
    caption->text = "Build, share and play with friends: this caption is cut short by its box";
    caption->fontSize = 16;
    caption->color = Color::black();
    // The text is far too long for a 220 x 40 box even when wrapped, which is what makes
    // isTextTruncated true further down.
    caption->overflowMode = TextOverflowModes::Ellipsis;
    caption->enableWordWrapping = true;

    auto legacy =
        Place(canvas, "Legacy", Rect(10, 10, 300, 30))->gameObject()->AddComponent<Text>();
    legacy->text = "<b>Rich text stays literal</b>";
    legacy->fontSize = 14;
    legacy->color = Color::white();

    auto toolbar = GameObject::Create("Toolbar");
    toolbar->transform()->SetPosition({0, 0, 1});
    // With a zero x and y scale, the size comes from pixelInset alone: x 10..74 and y 50..114,
    // which holds the (40, 80) sample taken below.
    toolbar->transform()->SetLocalScale({0, 0, 1});
    auto button = toolbar->AddComponent<GUITexture>();
    button->texture = Texture2D::whiteTexture();
    button->color = Color(0.25f, 0.5f, 0.25f, 0.5f);  // doubled: (0.5, 1, 0.5)
    button->pixelInset = Rect(10, 50, 64, 64);

    auto spinner = GameObject::Create("Spinner")->AddComponent<Spinner>();

    // A label in the world, in front of the camera.
    auto sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({2.2f, -2.2f, 0});
    auto signLabel = sign->AddComponent<Label>();
    signLabel->text = "World";
    signLabel->fontSize = 6;
    signLabel->alignment = TextAlignmentOptions::Center;
    signLabel->color = Color(0.4f, 1.0f, 0.6f, 1.0f);

    RenderFrame();
    // The checked pixels come from the second frame. The capture to disk below must not step the
    // player, or the spinner's count of 2 would be off.
    auto image = RenderFrame();
    ASSERT_TRUE(image);
    std::string path = (std::filesystem::temp_directory_path() / "blockbox-ui-labels.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshotNow(path));
    std::cout << "screenshot: " << path << "\n";

    const Color32 panelColour = static_cast<Color32>(panel->color);
    const Color32 ink = static_cast<Color32>(title->color);
    // The title lies over the panel, so the panel's colour is the backdrop here, not the camera's.
    auto [edge, solid] = EdgeAndSolid(image, Rect(20, 200, 280, 50), panelColour, ink);
    EXPECT_GT(solid, 150) << "the bold title has solid strokes";
    EXPECT_GT(edge, 60) << "and shaded edges";
    // Blur would turn solid pixels into partly covered ones and push this ratio up.
    EXPECT_LT(edge, solid * 3) << "edges stay thin (crisp, not blurred)";
    EXPECT_TRUE(caption->isTextTruncated());

    // The GUI texture, its colour doubled.
    Color32 green = static_cast<Color32>(image->GetPixel(40, 80));
    EXPECT_NEAR(green.r, 128, 3);
    EXPECT_NEAR(green.g, 255, 3);
    // OnGUI ran once per frame and drew its rotated square (a diamond: its centre, not
    // its corners).
    EXPECT_EQ(spinner->calls, 2);
    // GUI y 50 is image row 270 - 50 = 220, the centre of the square, which is white at any angle.
    EXPECT_EQ(static_cast<Color32>(image->GetPixel(420, kHeight - 50)),
              Color32(255, 255, 255, 255));
    // GUI (403, 33) is 17 left of and 17 above the centre. That is inside the unturned square,
    // which reaches 20 each way, but outside the diamond, where the two distances may add up to
    // about 28.3 at most. White here would mean the rotation was lost.
    EXPECT_NE(static_cast<Color32>(image->GetPixel(403, kHeight - 33)),
              Color32(255, 255, 255, 255));
    // The world label drew something green near the bottom right.
    Vector3 onScreen = camera->WorldToScreenPoint(sign->transform()->position());
    auto [worldEdge, worldSolid] = EdgeAndSolid(
        image, Rect(onScreen.x - 40, onScreen.y - 15, 80, 30),
        static_cast<Color32>(camera->backgroundColor), static_cast<Color32>(signLabel->color));
    // Both counts are added because thin strokes at this size may have few fully covered pixels.
    EXPECT_GT(worldSolid + worldEdge, 40);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0);
}

TEST_F(LabelRenderTest, TexCoordsPickOneCellOfASheet) {
    auto sheet = New<Texture2D>(2, 2);
    // Point filtering keeps neighbouring cells from blending, so even pixels near the rect's
    // border are pure yellow.
    sheet->filterMode = FilterMode::Point;
    sheet->SetPixel(0, 0, Color::red());    // bottom left
    sheet->SetPixel(1, 0, Color::green());  // bottom right
    sheet->SetPixel(0, 1, Color::blue());   // top left
    sheet->SetPixel(1, 1, Color::yellow());
    sheet->Apply(false);
    GameObject::Create("Frame")->AddComponent<SheetFrame>()->sheet = sheet;

    auto image = RenderFrame();
    ASSERT_TRUE(image);
    // GUI rect (100, 100) 60 x 40 from the top left is screen x 100..160, y 130..170.
    const Color32 yellow = static_cast<Color32>(Color::yellow());
    // Samples start one pixel inside the rect and step by 6, giving 10 columns and 7 rows.
    for (int y = 131; y < 170; y += 6) {
        for (int x = 101; x < 160; x += 6) {
            EXPECT_EQ(static_cast<Color32>(image->GetPixel(x, y)), yellow) << x << ", " << y;
        }
    }
    // Five pixels below the rect's lower edge at y 130, so the draw must stop there.
    EXPECT_EQ(static_cast<Color32>(image->GetPixel(130, 125)),
              static_cast<Color32>(camera->backgroundColor));
}

TEST_F(LabelRenderTest, WorldCanvasAndMaskedListDraw) {
    // A sign in the world: a panel with a caption, seen by the camera.
    auto sign = GameObject::Create("Sign");
    auto world = sign->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    sign->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
    // Canvas units become world units through this scale: 300 x 100 shrinks to 3 x 1, spanning x
    // -3.5..-0.5 and y 1..2 around the sign's position.
    sign->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    sign->transform()->SetPosition({-2.0f, 1.5f, 0});
    auto board = Place(world, "Board", Rect(0, 0, 300, 100))->gameObject()->AddComponent<Image>();
    board->color = Color(0.2f, 0.6f, 0.9f, 1.0f);
    auto words = Place(world, "Words", Rect(0, 0, 300, 100))->gameObject()->AddComponent<Label>();
    words->text = "World sign";
    words->fontSize = 48;
    words->alignment = TextAlignmentOptions::Center;

    // A list of rows clipped to its viewport.
    auto overlay = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto view = Place(overlay, "View", Rect(300, 20, 160, 100));
    view->gameObject()->AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.3f, 1.0f);
    view->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 6; ++i) {
        auto row = GameObject::Create("Row");
        row->transform()->SetParent(view->transform(), false);
        auto rect = RectTransform::Ensure(*row);
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({-10, 28});
        // The offset is 5 - 32 * i from the viewport's top edge at y 120. Row 0 sticks out 5
        // pixels above it, row 3 runs from y 29 down to 1 and so crosses the lower edge at 20, and
        // rows 4 and 5 lie wholly below. Both edges therefore need the mask.
        rect->SetAnchoredPosition({0, -5.0f - 32.0f * i + 10.0f});
        auto label = row->AddComponent<Label>();
        label->text = "Row " + std::to_string(i + 1);
        label->fontSize = 20;
        label->color = i % 2 ? Color::yellow() : Color::white();
    }

    RenderFrame();
    auto image = RenderFrame();
    ASSERT_TRUE(image);
    std::string path = (std::filesystem::temp_directory_path() / "blockbox-ui-world.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshotNow(path));
    std::cout << "screenshot: " << path << "\n";

    // The board shows at its place on screen.
    Vector3 centre = camera->WorldToScreenPoint({-2.0f, 1.1f, 0});
    Color32 seen = static_cast<Color32>(
        image->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y)));
    // The point is 0.1 above the board's lower edge, clear of the centred caption. Blue 0.9 * 255
    // is about 230, against about 51 for the background.
    EXPECT_NEAR(seen.b, 230, 4);
    // Nothing of the rows spills below the viewport.
    for (int x = 300; x < 460; ++x) {
        for (int y = 0; y < 20; ++y) {
            // Without clipping, row 3 would leave yellow text in this strip.
            EXPECT_EQ(static_cast<Color32>(image->GetPixel(x, y)),
                      static_cast<Color32>(camera->backgroundColor))
                << x << ", " << y;
        }
    }
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0);
}

}  // namespace
