// A child's first build, end to end: on the board holding its start piece, tap a piece-type
// button, tap the top of the start piece, wait, and the new piece stands on it, painted
// with the current palette texel. The same script runs twice: inside this test, where the
// board can be inspected afterwards, and in the headless blockbox program itself, which
// must finish it cleanly (--strict) and leave its screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "app/board/BoardScene.h"
#include "app/board/EditorHud.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUITexture.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceTypeButton.h"
#include "game/levels/PersistentController.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using namespace engine;
using blockbox::BoardNames;
using N = blockbox::BoardObjectNames;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The type the run selects: the three-part block, whose three colour parts all take the
// current texel.
constexpr int kType = 4;

fs::path OutputDir() {
    fs::path dir = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(dir);
    return dir;
}

Ref<GameObject> StartPiece() {
    for (const auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        if (piece->name == BoardNames::kind0Name) {
            return piece;
        }
    }
    return nullptr;
}

class BoardAttachRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        blockbox::Game::RegisterScenes();
        ASSERT_TRUE(
            blockbox::EngineSetup::Start({.headless = true, .width = kWidth, .height = kHeight}));
        SceneManager::LoadScene(blockbox::BoardScene::sceneName);
        Frame();
        Frame();
    }
    void TearDown() override { Player::ResetWorld(); }
    static void Frame() {
        blockbox::EngineSetup::PollEvents();
        Player::Step(1.0f / 60.0f);
    }

    // The script, with the taps where this board shows the type button and the start
    // piece's top face; the middle screenshot shows the face marker while the attach waits.
    std::string Script(const fs::path& before, const fs::path& marked, const fs::path& after) {
        int button = -1;
        for (int number : blockbox::EditorHud::typeButtonNumbers) {
            if (blockbox::PieceTypeButton::TypeOfButton(number) == kType) {
                button = number;
            }
        }
        Ref<GameObject> buttonObject = GameObject::Find("PieceType" + std::to_string(button));
        EXPECT_TRUE(buttonObject) << "no button selects type " << kType;
        const Rect inset = buttonObject->GetComponent<GUITexture>()->GetScreenRect();
        Ref<GameObject> start = StartPiece();
        EXPECT_TRUE(start);
        auto camera = GameObject::FindWithTag(N::boardCameraTag)->GetComponent<Camera>();
        const Vector3 top =
            camera->WorldToScreenPoint(start->transformPtr()->TransformPoint({0, 0.5f, 0}));
        std::ostringstream script;
        script << "wait 20\n"
               << "tap " << inset.x + inset.width / 2 << ' ' << inset.y + inset.height / 2 << '\n'
               << "wait 10\n"
               << "screenshot " << before.string() << '\n'
               << "tap " << top.x << ' ' << top.y << '\n'
               << "wait 6\n"
               << "screenshot " << marked.string() << '\n'
               << "wait 90\n"
               << "expect-object " << BoardNames::kind2Name << '\n'
               << "screenshot " << after.string() << '\n';
        return script.str();
    }

    testsupport::TempDataDir data;
};

TEST_F(BoardAttachRunTest, ATapOnTheStartPieceBuildsOnItPaintedWithTheCurrentTexel) {
    const fs::path out = OutputDir();
    const std::string text =
        Script(out / "attach-before.png", out / "attach-marked.png", out / "attach-after.png");
    std::string error;
    auto commands = blockbox::ScriptRunner::Parse(text, error);
    ASSERT_TRUE(commands) << error;

    blockbox::ScriptRunner::Hooks hooks;
    hooks.frame = [] { Frame(); };
    hooks.tap = [](Vector2 at) { blockbox::EngineSetup::Tap(at); };
    hooks.screenshot = [](const std::string& path) {
        return blockbox::EngineSetup::CaptureScreenshot(path);
    };
    testsupport::LogCapture log;
    blockbox::ScriptRunner runner(hooks);
    ASSERT_TRUE(runner.Run(*commands)) << runner.error();
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    Ref<GameObject> start = StartPiece();
    ASSERT_TRUE(start);
    Ref<GameObject> made = GameObject::Find(BoardNames::kind2Name);
    ASSERT_TRUE(made);
    EXPECT_EQ(blockbox::PersistentController::instance->selectedType, kType);
    // On top: the start piece's half height and the block's.
    const Vector3 expected = start->transformPtr()->TransformPoint({0, 1.0f, 0});
    EXPECT_LT(Vector3::Distance(made->transformPtr()->position(), expected), 0.001f);
    EXPECT_TRUE(made->transformPtr()->parentPtr() == start->transformPtr()->parentPtr())
        << "it hangs under the board";
    const Vector2 texel = blockbox::PersistentController::instance->GetTexel();
    const blockbox::PieceKind* kind = blockbox::PieceKinds::Find(2);
    Ref<Transform> holder = made->transformPtr()->Find(kind->colourChild);
    ASSERT_TRUE(holder);
    for (const char* part : kind->colourParts) {
        if (!part) {
            continue;
        }
        Ref<Transform> colourPart = holder->Find(part);
        ASSERT_TRUE(colourPart) << part;
        const auto& uv2 = colourPart->GetComponent<MeshFilter>()->sharedMesh()->uv2();
        ASSERT_FALSE(uv2.empty()) << part;
        for (const Vector2& value : uv2) {
            ASSERT_EQ(value, texel) << part;
        }
    }

    // The program itself, headless, on the same script.
    fs::path script = data.path() / "attach.txt";
    std::ofstream(script) << Script(out / "program-attach-before.png",
                                    out / "program-attach-marked.png",
                                    out / "program-attach-after.png");
    fs::remove(out / "program-attach-after.png");
    const fs::path logFile = out / "program-attach.log";
    EXPECT_EQ(RunProgram({"--headless", "--scene", blockbox::BoardScene::sceneName, "--script",
                          script.string(), "--strict", "--log", logFile.string(), "--size",
                          std::to_string(kWidth) + "x" + std::to_string(kHeight)}),
              0)
        << "see " << logFile;
    EXPECT_TRUE(fs::exists(out / "program-attach-after.png"));
}

}  // namespace
