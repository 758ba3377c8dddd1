// Figures on a saved board come back where they were: the level store captures each
// figure piece with its placement record and the rebuild hands the record back, so a
// figure caught on a ramp walk walks it again, and every figure stands on its top again.
#include <gtest/gtest.h>

#include <map>

#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "app/figures/FigureCrowd.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/foundation/MakerBridge.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelStoreLinks.h"
#include "tests/app/figures/GameSceneStart.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using namespace blockbox;

std::vector<Ref<FigureWalkerPlaced>> Figures() {
    std::vector<Ref<FigureWalkerPlaced>> figures;
    for (auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        if (auto figure = piece->GetComponentInChildren<FigureWalkerPlaced>()) {
            figures.push_back(figure);
        }
    }
    return figures;
}

Vector3 LocalOf(const FigureWalkerPlaced& figure) {
    return figure.transform()->parentPtr()->localPosition();
}

}  // namespace

TEST(FigurePlacementSaveTest, FiguresKeepTheirPlacesAndRecordsAcrossASaveAndARebuild) {
    testsupport::TempDataDir data;
    testsupport::LogCapture log;
    ASSERT_TRUE(testsupport::StartGameScene(BoardScene::sceneName, 3));
    Player::Run(3, 1.0f / 60.0f);
    FigureCrowd::Build(60, 4);  // walkers only: no collector takes one
    // Walked a while, then halted with every figure on a top.
    Player::Run(240, 1.0f / 60.0f);
    auto figures = Figures();
    ASSERT_EQ(figures.size(), 4u);
    for (int frame = 0; frame < 600; ++frame) {
        bool resting = true;
        for (auto& figure : figures) {
            resting = resting && !figure->stepBusy;
        }
        if (resting) {
            break;
        }
        Player::Step(1.0f / 60.0f);
    }
    // One figure saved in the middle of a ramp walk between two ends.
    const Vector3 top = LocalOf(*figures[0]) + Vector3(1.0f, -0.5f, 0.0f);
    const Vector3 bottom = LocalOf(*figures[0]) - Vector3(0, 0.5f, 0);
    figures[0]->onRamp = true;
    figures[0]->rampTop = top;
    figures[0]->rampBottom = bottom;
    std::map<std::string, Vector3> places;
    for (auto& figure : figures) {
        places[figure->transform()->parentPtr()->gameObjectPtr()->name +
               std::to_string(LocalOf(*figure).x) + "," + std::to_string(LocalOf(*figure).z)] =
            LocalOf(*figure);
    }

    Ref<LevelStore> store =
        GameObject::Find(BoardObjectNames::managerObjectName)->GetComponent<LevelStore>();
    store->currentSlot = 14;
    store->CaptureLevel();
    for (auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        DestroyImmediate(piece);
    }
    store->RebuildLevel();
    Player::Step(1.0f / 60.0f);

    auto restored = Figures();
    ASSERT_EQ(restored.size(), 4u);
    int onRampWalk = 0;
    for (auto& figure : restored) {
        const Vector3 at = LocalOf(*figure);
        const std::string key = figure->transform()->parentPtr()->gameObjectPtr()->name +
                                std::to_string(at.x) + "," + std::to_string(at.z);
        EXPECT_EQ(places.count(key), 1u) << key << " back where it was";
        if (figure->placementPending) {
            ++onRampWalk;
            EXPECT_EQ(figure->GetRampTop(), top);
            EXPECT_EQ(figure->GetRampBottom(), bottom);
        }
    }
    EXPECT_EQ(onRampWalk, 1) << "the record of the figure on its walk";
    // The restored figures settle and stand again; the one on its walk walks it.
    Player::Run(180, 1.0f / 60.0f);
    EXPECT_EQ(Figures().size(), 4u) << "none vanished";
    EXPECT_TRUE(log.Lines(LogType::Exception).empty());
    Player::ResetWorld();
    SceneManager::ClearRegistry();
    LevelStoreLinks::Reset();
    MakerBridge::Clear();
    PlayerPrefs::Close();
}
