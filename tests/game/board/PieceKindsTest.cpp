// Piece kinds by name, the free piece by tag and name, the kind table, and the live counters.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "game/board/BoardNames.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/FoundationNames.h"

namespace {

using blockbox::BoardNames;
using blockbox::ColourPart;
using blockbox::PieceFigure;
using blockbox::PieceKind;
using blockbox::PieceKinds;
using engine::GameObject;

class PieceKindsTest : public ::testing::Test {
protected:
    // The world is cleared on both sides of a test, because objects are looked up by name in it:
    // one left behind by another test could be found in place of this test's own.
    void SetUp() override { engine::Player::ResetWorld(); }
    void TearDown() override { engine::Player::ResetWorld(); }

    // Makes an object with nothing but a name and a tag, so whatever KindOf answers here can rest
    // on no component or child.
    static engine::Ref<GameObject> Piece(const std::string& name,
                                         const char* tag = BoardNames::pieceTag) {
        engine::Ref<GameObject> object = GameObject::Create(name);
        object->tag = tag;
        return object;
    }
};

// The ids run from 0 to 34 with gaps at 4, 5 and 29, which makes 32 kinds. The free piece, kind
// 100, is left out because its name alone is not enough to recognise it.
const std::vector<int> kBoardKinds = {0,  1,  2,  3,  6,  7,  8,  9,  10, 11, 12,
                                      13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                      24, 25, 26, 27, 28, 30, 31, 32, 33, 34};

TEST_F(PieceKindsTest, EveryBoardKindIsRecognisedByItsNameAlone) {
    std::set<std::string> names;
    for (int id : kBoardKinds) {
        const char* name = PieceKinds::NameOf(id);
        // Stops the test at once on null, since the lines below build strings from the name.
        ASSERT_NE(name, nullptr) << id;
        names.insert(name);
        EXPECT_EQ(PieceKinds::KindOf(*Piece(name)), id) << name;
        // The tag plays no part for board kinds.
        EXPECT_EQ(PieceKinds::KindOf(*Piece(name, "Untagged")), id) << name;
    }
    // The set drops duplicates, so equal sizes prove that no two kinds share a name.
    EXPECT_EQ(names.size(), kBoardKinds.size());
    // The one extra entry is the free piece, so the table holds 33.
    EXPECT_EQ(PieceKinds::All().size(), kBoardKinds.size() + 1);
    // Kind 0's name and the board pieces' tag are the same text, so the two constants must change
    // together.
    EXPECT_STREQ(PieceKinds::NameOf(0), BoardNames::pieceTag);
    // The three gaps, the first id past the end, a negative id and a distant one must give null,
    // not a neighbour's name.
    for (int none : {4, 5, 29, 35, -1, 99}) {
        EXPECT_EQ(PieceKinds::NameOf(none), nullptr) << none;
    }
}

struct NameCase {
    const char* name;
    const char* tag;
    // Empty means no kind; 0 could not serve for that, being a kind itself.
    std::optional<int> kind;
};

// Takes in the plain fixture as well, for its Piece helper and its clearing of the world.
class KindOfTest : public PieceKindsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(KindOfTest, FindsTheKindOrNone) {
    const NameCase& c = GetParam();
    EXPECT_EQ(PieceKinds::KindOf(*Piece(c.name, c.tag)), c.kind);
}

// A name has to match in full: another case ("block") or a trailing space ("Block ") already gives
// no kind.
INSTANTIATE_TEST_SUITE_P(
    Objects, KindOfTest,
    ::testing::Values(NameCase{"Block", "Block", 0}, NameCase{"block", "Block", std::nullopt},
                      NameCase{"BLOCKFLAT", "Block", std::nullopt},
                      NameCase{"Block ", "Block", std::nullopt},
                      NameCase{"ShapeGround", "Block", 9}, NameCase{"FreeBlock", "FreePiece", 100},
                      // The free-piece tag with another name has no kind, even a kind's name.
                      NameCase{"Block", "FreePiece", std::nullopt},
                      NameCase{"freeblock", "FreePiece", std::nullopt},
                      // The free-piece name needs its tag.
                      NameCase{"FreeBlock", "Block", std::nullopt},
                      NameCase{"", "Block", std::nullopt}));

TEST_F(PieceKindsTest, TheTableGivesColourPartsFaceTexturesAndFigures) {
    std::set<int> faces, placed, collecting, uncoloured;
    // Ids are gathered by property and compared as whole sets below, so a kind that gains a
    // property fails the test just as one that loses it does.
    for (const PieceKind& kind : PieceKinds::All()) {
        if (kind.faceTexture)
            faces.insert(kind.id);
        if (kind.figure == PieceFigure::Placed)
            placed.insert(kind.id);
        if (kind.figure == PieceFigure::Collecting)
            collecting.insert(kind.id);
        if (kind.colourPart == ColourPart::None)
            uncoloured.insert(kind.id);
        // The figure and the name of its child go together: an entry with one and not the other
        // fails.
        EXPECT_EQ(kind.figure != PieceFigure::None, kind.figureChild != nullptr) << kind.id;
        // Only colour parts that sit in a child or grandchild name a child to look in. For kind 3,
        // whose part is its Own, colourChild must be null.
        EXPECT_EQ(kind.colourPart == ColourPart::Child || kind.colourPart == ColourPart::Grandchild,
                  kind.colourChild != nullptr)
            << kind.id;
    }
    EXPECT_EQ(faces, (std::set<int>{0, 11, 26}));
    EXPECT_EQ(placed, (std::set<int>{20, 31, 32, 34}));
    EXPECT_EQ(collecting, (std::set<int>{22, 33}));
    EXPECT_EQ(uncoloured,
              (std::set<int>{9, 19, 20, 21, 22, 23, 24, 25, 26, 28, 30, 31, 32, 33, 34, 100}));
    EXPECT_EQ(PieceKinds::Find(3)->colourPart, ColourPart::Own);
    EXPECT_EQ(PieceKinds::Find(7)->colourPart, ColourPart::Child);
    EXPECT_EQ(PieceKinds::Find(13)->colourPart, ColourPart::Child);
    EXPECT_EQ(PieceKinds::Find(10)->colourPartCount(), 3);
    EXPECT_EQ(PieceKinds::Find(6)->colourPartCount(), 2);
    EXPECT_EQ(PieceKinds::Find(8)->colourPartCount(), 1);
    // Kind 14's colour part inside its child bears the kind's own name.
    EXPECT_STREQ(PieceKinds::Find(14)->colourParts[0], PieceKinds::NameOf(14));
}

TEST_F(PieceKindsTest, NamesFollowTheCountAndAttachLetters) {
    // Kinds whose pieces count in countB, and the kinds nothing attaches to.
    const std::set<int> countB = {6, 7, 8, 9, 16, 17, 18, 23, 24, 25, 26};
    const std::set<int> noAttach = {19, 20, 21, 22, 30, 31, 32, 33, 34};
    for (const PieceKind& kind : PieceKinds::All()) {
        std::string name = kind.name;
        // Every table entry is checked, so ids in neither set, such as 0 and 100, must answer
        // false to both questions.
        EXPECT_EQ(blockbox::PieceCounts::CountsInB(name), countB.count(kind.id) == 1) << name;
        EXPECT_EQ(name.starts_with(blockbox::FoundationNames::rowLetter0),
                  noAttach.count(kind.id) == 1)
            << name;
    }
}

TEST_F(PieceKindsTest, CountersAreFoundOnTheirObjectsAndFollowTheirKinds) {
    engine::Ref<GameObject> manager =
        GameObject::Create(blockbox::FoundationNames::managerObjectName);
    auto pieceCounts = manager->AddComponent<blockbox::PieceCounts>();
    auto kindCounts =
        GameObject::Create(BoardNames::kindCountsObjectName)->AddComponent<blockbox::KindCounts>();

    // DropCountOf picks the counter by the piece's name and hands it back for changing. Kind 9
    // goes to countB, kinds 0 and 1 to countA, hence 2 and 1 below.
    ++pieceCounts->DropCountOf(PieceKinds::NameOf(9));
    ++pieceCounts->DropCountOf(PieceKinds::NameOf(0));
    ++pieceCounts->DropCountOf(PieceKinds::NameOf(1));
    EXPECT_EQ(pieceCounts->countA, 2);
    EXPECT_EQ(pieceCounts->countB, 1);

    // Each kind is raised by its place in the list, 7 by 1 up to 33 by 7, so a counter shared
    // between two kinds would show up as a wrong sum.
    const std::vector<int> kept = {7, 9, 22, 6, 18, 100, 33};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        int* count = kindCounts->CountOf(kept[i]);
        ASSERT_NE(count, nullptr) << kept[i];
        *count += static_cast<int>(i) + 1;
    }
    // Not every kind has a live counter: for these CountOf gives null, so a caller has to check
    // before writing.
    EXPECT_EQ(kindCounts->CountOf(0), nullptr);
    EXPECT_EQ(kindCounts->CountOf(34), nullptr);
    auto found =
        GameObject::Find(BoardNames::kindCountsObjectName)->GetComponent<blockbox::KindCounts>();
    // The pointers led into the component's own fields, so a fresh lookup by object name sees the
    // new values: 100 stood sixth in the list and holds 6.
    EXPECT_EQ(found->kind7, 1);
    EXPECT_EQ(found->kind100, 6);
    EXPECT_EQ(found->kind33, 7);
    auto onManager = GameObject::Find(blockbox::FoundationNames::managerObjectName)
                         ->GetComponent<blockbox::PieceCounts>();
    EXPECT_EQ(onManager->countB, 1);
}

}  // namespace
