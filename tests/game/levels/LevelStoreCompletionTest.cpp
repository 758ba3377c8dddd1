// The level store's every-frame completion test: the board's pieces and the free-piece
// container's children must add up to the rebuilt count, and changes made after the
// first check are still seen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelStoreLinks.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::BoardNames;
using blockbox::LevelStore;
using blockbox::LevelStoreLinks;
using N = blockbox::BoardObjectNames;

// The starting board adds up to four: two pieces and one free piece on the board, plus one child
// in the container. The untagged ground is a board child that must not count, while container
// children count whatever their tag.
class LevelStoreCompletionTest : public ::testing::Test {
public:
    void SetUp() override {
        Player::ResetWorld();
        LevelStoreLinks::Reset();
        // The callback holds a pointer to this fixture, so TearDown() resets the links before the
        // fixture is destroyed.
        LevelStoreLinks::Get().boardComplete = [this] { ++completions; };
        board = GameObject::Create("Board");
        board->tag = N::boardTag;
        container = GameObject::Create("Free pieces");
        container->tag = N::freePieceContainerTag;
        ground = Child(board, "Untagged");
        Child(board, BoardNames::pieceTag);
        Child(board, BoardNames::pieceTag);
        Child(board, BoardNames::freePieceTag);
        Child(container, "Untagged");
        store = GameObject::Create("Store")->AddComponent<LevelStore>();
        // Set before the first frame starts the store, so that starting it opens no level and the
        // hand-built board stays as it is.
        store->openOnStart = false;
        Player::Run(1, 1.0f / 60.0f);  // starts the store, which has no count yet
    }
    void TearDown() override {
        Player::ResetWorld();
        LevelStoreLinks::Reset();
    }
    static Ref<GameObject> Child(const Ref<GameObject>& parent, const char* tag) {
        Ref<GameObject> child = GameObject::Create("Child");
        child->tag = tag;
        child->transform()->SetParent(parent->transform());
        return child;
    }
    // Whether the board was reported complete in the next frame.
    bool CompleteInNextFrame() {
        // Cleared first, so only a report from the coming frame counts and not one left from an
        // earlier step.
        completions = 0;
        Player::Run(1, 1.0f / 60.0f);
        return completions > 0;
    }

    int completions = 0;
    Ref<GameObject> board;
    Ref<GameObject> container;
    Ref<GameObject> ground;
    Ref<LevelStore> store;
    testsupport::TempDataDir dataDir;
    testsupport::LogCapture log;
};

}  // namespace

// The steps build on each other and their order matters: each change applies to the board the
// previous one left. A test that cached its first count would pass the opening steps and fail at
// the added piece.
TEST_F(LevelStoreCompletionTest, ChangesAfterTheFirstCheckAreSeen) {
    struct Step {
        const char* what;
        std::function<void(LevelStoreCompletionTest&)> change;
        bool complete;  // board pieces + container children == 4 afterwards
    };
    const Step steps[] = {
        {"as rebuilt", [](auto&) {}, true},
        {"unchanged", [](auto&) {}, true},
        {"a piece added", [](auto& t) { Child(t.board, BoardNames::pieceTag); }, false},
        {"that piece destroyed",
         [](auto& t) {
             // Index 4 is the piece just added, behind the ground at 0 and the three original
             // pieces at 1 to 3. It is destroyed immediately, so it is gone before the next
             // frame's check.
             Object::DestroyImmediate(t.board->transformPtr()->GetChild(4)->gameObject());
         },
         true},
        {"the ground retagged as a piece", [](auto& t) { t.ground->tag = BoardNames::pieceTag; },
         false},
        {"the ground untagged again", [](auto& t) { t.ground->tag = "Untagged"; }, true},
        {"a piece retagged away",
         [](auto& t) { t.board->transformPtr()->GetChild(1)->gameObject()->tag = "Other"; }, false},
        {"a container child for it", [](auto& t) { Child(t.container, "Untagged"); }, true},
        {"a container child removed",
         [](auto& t) { t.container->transformPtr()->GetChild(0)->SetParent(Ref<Transform>()); },
         false},
        {"the board replaced by one with three pieces",
         [](auto& t) {
             // The container is back to one child by now, so three pieces on the new board give
             // four again. The old board goes first, leaving one object with the board tag to be
             // found.
             Object::DestroyImmediate(t.board);
             t.board = GameObject::Create("Board 2");
             t.board->tag = N::boardTag;
             for (int i = 0; i < 3; ++i) {
                 Child(t.board, BoardNames::pieceTag);
             }
         },
         true},
    };
    // Given only after the fixture's first frame, so the first step is also the first check made
    // with a count.
    store->pieceCount = 4;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*this);
        EXPECT_EQ(CompleteInNextFrame(), step.complete);
    }
}

TEST_F(LevelStoreCompletionTest, OldPiecesCountUntilTheirDeferredDestroy) {
    store->pieceCount = 4;
    ASSERT_TRUE(CompleteInNextFrame());
    // A rebuild: the new piece joins while the old one waits for the end of the frame.
    Object::Destroy(board->transformPtr()->GetChild(1)->gameObject());
    // For one frame the board holds the three old pieces and the new one, which with the container
    // child makes five instead of four. After the deferred destroy the sum is four again, hence
    // false and then true.
    Child(board, BoardNames::pieceTag);
    EXPECT_FALSE(CompleteInNextFrame());
    EXPECT_TRUE(CompleteInNextFrame());
}

TEST_F(LevelStoreCompletionTest, NothingIsReportedBeforeACount) {
    // The fixture's pieces are all in place, but pieceCount was never set, so their sum has
    // nothing to match.
    EXPECT_FALSE(CompleteInNextFrame());
}
