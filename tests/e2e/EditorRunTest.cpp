// The editor as a child plays it, end to end, on a landscape and a portrait screen: three
// piece types and two colours chosen, eight pieces attached, a pinch, a turn of the board,
// another environment preset, a free piece dropped. The run is recorded as a script while
// it plays inside this test (each tap aimed at what the scene shows then), and the same
// script then runs in the headless blockbox program itself, strictly, ending with the
// screenshots. A second test feeds the program random input and checks what it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "app/board/BoardScene.h"
#include "app/board/EditorChecks.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/ColourPalettePicker.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/FoundationNames.h"
#include "game/levels/PersistentController.h"
#include "tests/e2e/SoakScript.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using blockbox::BoardNames;
using N = blockbox::BoardObjectNames;

fs::path OutputDir() {
    fs::path dir = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(dir);
    return dir;
}

void Frame() {
    blockbox::EngineSetup::PollEvents();
    Player::Step(1.0f / 60.0f);
}

Vector2 CentreOf(const std::string& objectName) {
    auto object = GameObject::Find(objectName);
    EXPECT_TRUE(object) << objectName;
    const Rect r = object ? object->GetComponent<GUITexture>()->GetScreenRect() : Rect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

struct ScreenSize {
    const char* name;
    int width;
    int height;
};

class EditorRunTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        Player::ResetWorld();
        blockbox::Game::RegisterScenes();
        const ScreenSize& size = GetParam();
        ASSERT_TRUE(blockbox::EngineSetup::Start(
            {.headless = true, .width = size.width, .height = size.height}));
        SceneManager::LoadScene(blockbox::BoardScene::sceneName);
        Frame();
        hooks.frame = [] { Frame(); };
        hooks.tap = [](Vector2 at) { blockbox::EngineSetup::Tap(at); };
        hooks.drag = [](Vector2 a, Vector2 b, int f) { blockbox::EngineSetup::Drag(a, b, f); };
        hooks.pinch = [](Vector2 c, float a, float b, int f) {
            blockbox::EngineSetup::Pinch(c, a, b, f);
        };
        hooks.swipe2 = [](Vector2 a, Vector2 b, int f) {
            blockbox::EngineSetup::TwoFingerSwipe(a, b, f);
        };
        hooks.screenshot = [](const std::string& path) {
            return blockbox::EngineSetup::CaptureScreenshot(path);
        };
        hooks.check = [](const std::string& name, std::string& why) {
            return blockbox::EditorChecks::Check(name, why);
        };
    }
    void TearDown() override {
        Player::ResetWorld();
        blockbox::EngineSetup::Stop();
    }

    // Runs one line now and keeps it for the program's run.
    void Do(const std::string& line) {
        std::string error;
        auto commands = blockbox::ScriptRunner::Parse(line, error);
        ASSERT_TRUE(commands) << error;
        blockbox::ScriptRunner runner(hooks);
        ASSERT_TRUE(runner.Run(*commands)) << runner.error();
        script << line << '\n';
    }
    void TapAt(Vector2 at, int waitFrames) {
        std::ostringstream line;
        line << "tap " << at.x << ' ' << at.y;
        Do(line.str());
        Do("wait " + std::to_string(waitFrames));
    }
    // The screen point of a piece's face centre (local offset on its unit pick box).
    static Vector2 FacePoint(const Ref<GameObject>& piece, const Vector3& local) {
        auto camera = Camera::main();
        const Vector3 p = camera->WorldToScreenPoint(piece->transformPtr()->TransformPoint(local));
        return {p.x, p.y};
    }
    // The placed piece whose top stands highest.
    static Ref<GameObject> TopPiece() {
        Ref<GameObject> top;
        for (const auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
            const float y = piece->transformPtr()->TransformPoint({0, 0.5f, 0}).y;
            if (!top || y > top->transformPtr()->TransformPoint({0, 0.5f, 0}).y) {
                top = piece;
            }
        }
        return top;
    }
    static Ref<GameObject> StartPiece() {
        for (const auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
            if (piece->name == BoardNames::kind0Name) {
                return piece;
            }
        }
        return nullptr;
    }
    static int PieceCount() {
        return static_cast<int>(GameObject::FindGameObjectsWithTag(BoardNames::pieceTag).size());
    }
    // A tap on a face that must attach one piece, waiting until it has landed.
    void Attach(Vector2 at, const char* what) {
        const int before = PieceCount();
        TapAt(at, 90);
        EXPECT_EQ(PieceCount(), before + 1) << what;
    }
    void ChooseSwatch(int swatch) {
        auto palette = GameObject::Find("PaletteCard")->GetComponent<GUITexture>();
        const Rect r = palette->GetScreenRect();
        const Vector2 texel = blockbox::ColourPalettePicker::SwatchTexel(swatch);
        TapAt({r.x + texel.x * r.width, r.y + texel.y * r.height}, 6);
    }

    blockbox::ScriptRunner::Hooks hooks;
    std::ostringstream script;
    testsupport::TempDataDir data;
};

TEST_P(EditorRunTest, AMinuteOfBuildingEndsInAFullBoardWithItsLookAndAFreePiece) {
    const ScreenSize& size = GetParam();
    const fs::path out = OutputDir();
    const std::string shot = (out / (std::string("editor-") + size.name + ".png")).string();
    Do("wait 30");
    const int before =
        static_cast<int>(GameObject::FindGameObjectsWithTag(BoardNames::pieceTag).size());

    // Three types and two colours; pieces on the start piece's faces and on top.
    Ref<GameObject> start = StartPiece();
    ASSERT_TRUE(start);
    TapAt(CentreOf("PieceType3"), 6);
    ChooseSwatch(3);
    Attach(FacePoint(start, {-0.5f, 0, 0}), "left of the start piece");
    Attach(FacePoint(start, {0, 0, -0.5f}), "in front of the start piece");
    Attach(FacePoint(TopPiece(), {0, 0.5f, 0}), "on top");
    TapAt(CentreOf("PieceType5"), 6);
    ChooseSwatch(13);
    for (int i = 0; i < 4; ++i) {
        Attach(FacePoint(TopPiece(), {0, 0.5f, 0}), "on top, second type");
    }
    // A tile to finish the tower.
    TapAt(CentreOf("PieceType2"), 6);
    Attach(FacePoint(TopPiece(), {0, 0.5f, 0}), "on top, third type");
    EXPECT_EQ(PieceCount(), before + 8);
    EXPECT_EQ(blockbox::PersistentController::instance->selectedType, 2);

    // Pinch out a little, turn the board by a drag over the sky, choose the third look.
    auto camera = Camera::main();
    const float sizeBefore = camera->orthographicSize;
    std::ostringstream pinch;
    pinch << "pinch " << size.width * 0.5f << ' ' << size.height * 0.55f << " 320 200 12";
    Do(pinch.str());
    Do("wait 20");
    EXPECT_GT(camera->orthographicSize, sizeBefore) << "fingers together zoom out";
    const float angleBefore = GameObject::FindWithTag(N::boardTag)->transformPtr()->eulerAngles().y;
    std::ostringstream drag;
    drag << "drag " << size.width * 0.12f << ' ' << size.height * 0.8f << ' ' << size.width * 0.3f
         << ' ' << size.height * 0.8f << " 16";
    Do(drag.str());
    Do("wait 30");
    EXPECT_NE(GameObject::FindWithTag(N::boardTag)->transformPtr()->eulerAngles().y, angleBefore);
    TapAt(CentreOf("NB2"), 10);
    EXPECT_EQ(blockbox::EnvironmentPreset::Instance->CurrentPreset(), 2);
    TapAt(CentreOf("NB0"), 10);

    // A free piece, dropped in the open sky.
    TapAt(CentreOf("PieceType20"), 6);
    TapAt({size.width * 0.3f, size.height * 0.65f}, 40);
    EXPECT_TRUE(GameObject::Find(BoardNames::freePieceName));
    Do("check input-unlocked");
    Do("check pieces-on-board");
    Do("screenshot " + shot);

    // The program itself on the recorded script.
    const fs::path file = data.path() / "editor.txt";
    std::ofstream(file) << script.str();
    std::ofstream(out / (std::string("editor-") + size.name + ".txt")) << script.str();
    fs::remove(shot);
    const fs::path log = out / (std::string("editor-") + size.name + ".log");
    EXPECT_EQ(
        testsupport::RunProgram({"--headless", "--scene", "Editor", "--script", file.string(),
                                 "--strict", "--log", log.string(), "--size",
                                 std::to_string(size.width) + "x" + std::to_string(size.height)}),
        0)
        << "see " << log;
    EXPECT_TRUE(fs::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorRunTest,
                         ::testing::Values(ScreenSize{"landscape", 1024, 768},
                                           ScreenSize{"portrait", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

// Random taps, drags, pinches and swipes all over the screen. BLOCKBOX_SOAK_EVENTS sets
// how many (a short run by default; the full soak is 20,000).
TEST(EditorSoakTest, RandomInputLeavesNoErrorNoLockAndEveryPieceOnTheBoard) {
    testsupport::TempDataDir data;
    soak::SoakOptions options;
    options.events = 250;
    if (const char* events = std::getenv("BLOCKBOX_SOAK_EVENTS")) {
        options.events = std::atoi(events);
    }
    const fs::path out = OutputDir();
    const fs::path file = out / "editor-soak.txt";
    std::ofstream(file) << soak::SoakScript(options);
    const fs::path log = out / "editor-soak.log";
    // Drawing is left out: it adds nothing the checks look at, and on the software
    // rasteriser it is nearly all of a frame's time.
    // The game's own randomness seeded too, so a failing run can be replayed (videos and
    // album pictures are written on other threads, whose timing still varies).
    EXPECT_EQ(
        testsupport::RunProgram({"--headless", "--no-draw", "--seed", std::to_string(options.seed),
                                 "--scene", "Editor", "--script", file.string(), "--strict",
                                 "--log", log.string(), "--size", "1024x768"}),
        0)
        << "see " << log;
}

}  // namespace
