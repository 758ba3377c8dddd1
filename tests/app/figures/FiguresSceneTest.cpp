// The figures' garden scene keeps the board it lays out (the saved slot does not replace
// it) and its figures start walking without a gesture.
#include <gtest/gtest.h>

#include <vector>

#include "app/figures/FiguresScene.h"
#include "engine/core/Engine.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/foundation/EditorState.h"
#include "tests/app/figures/GameSceneStart.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

TEST(FiguresSceneTest, TheGardenStaysAndItsFiguresWalk) {
    testsupport::TempDataDir data;
    testsupport::LogCapture log;
    ASSERT_TRUE(testsupport::StartGameScene(FiguresScene::sceneName, 7));
    Player::Run(10, 1.0f / 60.0f);

    Ref<GameObject> board = GameObject::FindWithTag(BoardObjectNames::boardTag);
    ASSERT_TRUE(board);
    int blocks = 0;
    std::vector<Ref<FigureWalkerPlaced>> figures;
    std::vector<Vector3> starts;
    for (Transform* child : board->transformPtr()->children()) {
        const std::optional<int> kind = PieceKinds::KindOf(*child->gameObjectPtr());
        blocks += kind && (*kind == 0 || *kind == 3) ? 1 : 0;
        if (auto figure = child->gameObjectPtr()->GetComponentInChildren<FigureWalkerPlaced>()) {
            figures.push_back(figure);
            starts.push_back(child->position());
        }
    }
    // The plaza of twenty less the start piece's cell, two on the tower, one on the plaza.
    EXPECT_GE(blocks, 22);
    ASSERT_FALSE(figures.empty());

    Player::Run(600, 1.0f / 60.0f);
    ASSERT_TRUE(EditorState::instance);
    EXPECT_TRUE(EditorState::instance->figuresMayWalk());
    int moved = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i] &&
            Vector3::Distance(figures[i]->transform()->parentPtr()->position(), starts[i]) > 0.5f) {
            ++moved;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_TRUE(log.Lines(LogType::Error).empty()) << log.Lines(LogType::Error).front();
    Player::ResetWorld();
}
