// A long run of the editor with 50 figures on a 300-piece board, with pieces taken away
// now and then: nothing logs an error, the input is never left locked, and at the end every
// figure (standing or mid-hop, which keeps its height) has a top (or the board's ground)
// half a unit under its pivot and is inside no piece, by ray casts.
// The run is BLOCKBOX_SOAK_FRAMES frames long (3000 by default; 10000 for the full soak).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/EngineSetup.h"
#include "app/board/BoardScene.h"
#include "app/figures/FigureCrowd.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/board/BoardObjectNames.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/foundation/EditorState.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;

int SoakFrames() {
    const char* text = std::getenv("BLOCKBOX_SOAK_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : 3000;
}

bool Locked(const EditorState& s) {
    return s.inputLocked || s.hudModeLocked || s.panelButtonsLocked || s.numberedButtonsLocked ||
           s.saveButtonLocked;
}

// What a figure's pivot has under it and around it.
struct Footing {
    bool supported = false;
    bool inside = false;
};

Footing FootingOf(const FigureWalkerPlaced& figure, const Transform& board) {
    const Transform& body = *figure.transform()->parentPtr();
    const Vector3 pivot = body.position();
    Footing footing;
    footing.supported = std::abs(board.InverseTransformPoint(pivot).y - 0.5f) < 0.03f;
    for (const RaycastHit& hit :
         Physics::RaycastAll(pivot + Vector3(0, 0.45f, 0), Vector3::down(), 1.0f)) {
        if (!hit.collider || hit.collider->gameObjectPtr()->transformPtr() == &body) {
            continue;
        }
        const float below = pivot.y - hit.point.y;
        if (below > 0.46f && below < 0.54f) {
            footing.supported = true;
        } else if (below < 0.46f) {
            footing.inside = true;
        }
    }
    return footing;
}

}  // namespace

TEST(FigureSoakTest, FiftyFiguresOnThreeHundredPiecesStayOnTheirTops) {
    testsupport::TempDataDir data;
    Player::ResetWorld();
    EngineSetup::InstallSystems();
    Screen::SetSize(1024, 768);
    Random::InitState(11);
    BoardScene::Build();
    Player::Run(3, 1.0f / 60.0f);
    const FigureCrowd::Crowd crowd = FigureCrowd::Build(300, 50);
    ASSERT_EQ(crowd.figures.size(), 50u);
    Ref<EditorState> state = EditorState::instance;
    ASSERT_TRUE(state);
    Ref<GameObject> board = GameObject::FindWithTag(BoardObjectNames::boardTag);
    testsupport::LogCapture log;

    const int frames = SoakFrames();
    int taken = 0;
    for (int frame = 0; frame < frames; ++frame) {
        Player::Step(1.0f / 60.0f);
        if (frame % 250 == 125) {
            // A child deletes a piece: figures on it or hopping to it vanish.
            Ref<GameObject> piece = crowd.pieces[static_cast<std::size_t>((frame * 37) % 300)];
            if (piece) {
                Destroy(piece);
                ++taken;
            }
        }
        ASSERT_FALSE(Locked(*state)) << "frame " << frame;
    }
    EXPECT_GT(taken, 0);
    EXPECT_TRUE(log.Lines(LogType::Error).empty()) << log.Lines(LogType::Error).front();
    EXPECT_TRUE(log.Lines(LogType::Exception).empty()) << log.Lines(LogType::Exception).front();

    int standing = 0;
    for (const Ref<GameObject>& body : crowd.figures) {
        if (!body) {
            continue;  // vanished or collected
        }
        auto figure = body->GetComponentInChildren<FigureWalkerPlaced>();
        ASSERT_TRUE(figure);
        ++standing;
        const Footing footing = FootingOf(*figure, *board->transformPtr());
        EXPECT_TRUE(footing.supported)
            << body->name << " in the air at " << body->transformPtr()->position().x << ","
            << body->transformPtr()->position().z;
        EXPECT_FALSE(footing.inside) << body->name << " inside a piece";
    }
    EXPECT_GT(standing, 0) << "some figures are left to look at";
    Player::ResetWorld();
}
