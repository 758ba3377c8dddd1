// The kept crowd for measurements: every figure is still walking after a long run (no
// collector took one, none vanished), and each stays in its own yard, the yards' empty
// rows still between them.
#include <gtest/gtest.h>

#include <map>

#include "app/EngineSetup.h"
#include "app/board/BoardScene.h"
#include "app/figures/FigureCrowd.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "game/board/PieceKinds.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;

// The yard a figure kind lives in: walkers, the hunters of every figure, those of kind 32.
int YardOfKind(int kind) {
    return kind == 22 ? 1 : kind == 33 ? 2 : 0;
}

}  // namespace

TEST(FigureCrowdTest, TheKeptCrowdKeepsEveryFigureInItsYard) {
    testsupport::TempDataDir data;
    Player::ResetWorld();
    EngineSetup::InstallSystems();
    Screen::SetSize(1024, 768);
    Random::InitState(5);
    BoardScene::Build();
    Player::Run(3, 1.0f / 60.0f);
    const FigureCrowd::Crowd crowd = FigureCrowd::BuildKept(300, 50);
    ASSERT_EQ(crowd.pieces.size(), 300u);
    ASSERT_EQ(crowd.figures.size(), 50u);

    // Twenty seconds: four of the collectors' idle resets.
    Player::Run(1200, 1.0f / 60.0f);
    int walking = 0;
    // Each yard's span along the rows, from where its figures are now.
    std::map<int, std::pair<float, float>> spans;
    for (const Ref<GameObject>& figure : crowd.figures) {
        ASSERT_TRUE(figure) << "a figure went";
        walking += figure->GetComponentInChildren<FigureWalkerPlaced>() ? 1 : 0;
        const float z = figure->transformPtr()->localPosition().z;
        auto span = spans.try_emplace(YardOfKind(*PieceKinds::KindOf(*figure)), z, z).first;
        span->second = {std::min(span->second.first, z), std::max(span->second.second, z)};
    }
    ASSERT_EQ(spans.size(), 3u);
    // Yards follow each other along the rows, the empty ones still between them (a figure
    // mid-hop may lean out of its row by most of a unit).
    for (int yard = 0; yard + 1 < 3; ++yard) {
        EXPECT_GT(spans[yard + 1].first - spans[yard].second, FigureCrowd::moatRows - 1.0f)
            << "yard " << yard;
    }
    EXPECT_EQ(walking, 50);
    int pieces = 0;
    for (const Ref<GameObject>& piece : crowd.pieces) {
        pieces += piece ? 1 : 0;
    }
    EXPECT_EQ(pieces, 300);
    Player::ResetWorld();
}
