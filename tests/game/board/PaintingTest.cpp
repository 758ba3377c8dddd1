// Painting a piece: the palette's atlas cells, a colour by its printed text, the palette
// texel in the second uv set of every colour mesh of every colour kind, and what painting
// leaves alone.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceKinds.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using blockbox::BuildPiece;
using blockbox::ColourPart;
using blockbox::PieceKinds;
using boardtest::BoardScene;

// Paints pieces through BuildPiece and reads the result back from their meshes. A palette colour
// squeezes the first uv set into one cell of an 8 by 8 atlas, a texel fills the second uv set with
// one value, and a pattern changes the mode name alone. ColourMeshesOf collects the meshes that a
// kind's colour belongs to: the piece's own, one child's, or those of the named parts below a
// child, skipping null names; a kind without a colour part gives an empty list. The uvs are copied
// before painting, because painting rewrites the mesh they came from.
std::vector<Ref<Mesh>> ColourMeshesOf(const Ref<GameObject>& piece,
                                      const blockbox::PieceKind& kind) {
    std::vector<Ref<Mesh>> meshes;
    Transform& own = *piece->transformPtr();
    if (kind.colourPart == ColourPart::Own) {
        meshes.push_back(piece->GetComponent<MeshFilter>()->sharedMesh());
    } else if (kind.colourPart == ColourPart::Child) {
        meshes.push_back(own.Find(kind.colourChild)->GetComponent<MeshFilter>()->sharedMesh());
    } else if (kind.colourPart == ColourPart::Grandchild) {
        Ref<Transform> holder = own.Find(kind.colourChild);
        for (const char* part : kind.colourParts) {
            if (part) {
                meshes.push_back(holder->Find(part)->GetComponent<MeshFilter>()->sharedMesh());
            }
        }
    }
    return meshes;
}

TEST(PaletteTest, EntriesMapToTheirAtlasCells) {
    // Entries run eight to a row, starting at the top row, 7. Entry 38 is 4 full rows and 6 more,
    // so column 6, row 7 - 4 = 3.
    EXPECT_EQ(BuildPiece::ColourAtlasCell(38), Vector2(6, 3));
    EXPECT_EQ(BuildPiece::ColourAtlasCell(8), Vector2(0, 6));
    EXPECT_EQ(BuildPiece::ColourAtlasCell(0), Vector2(0, 7));
    // -1 is the index of a colour the palette lacks, and it falls back on cell (0, 0).
    EXPECT_EQ(BuildPiece::ColourAtlasCell(-1), Vector2(0, 0));
    // A colour is found by its printed text, alpha included.
    EXPECT_EQ(BuildPiece::PaletteIndexOf({0.9291f, 0.1182f, 0.1409f, 1.0f}), 0);
    // Only the alpha differs from entry 0, and that is enough to find nothing.
    EXPECT_EQ(BuildPiece::PaletteIndexOf({0.9291f, 0.1182f, 0.1409f, 0.5f}), -1);
    // The round trip also shows that no two entries share a printed text, since one of them would
    // then come back with the other's index.
    for (int i = 0; i < BuildPiece::paletteSize; ++i) {
        EXPECT_EQ(BuildPiece::PaletteIndexOf(BuildPiece::PaletteColour(i)), i);
    }
}

class PaintingTest : public ::testing::Test {
protected:
    BoardScene scene;
};

TEST_F(PaintingTest, TheTexelReachesEveryColourMeshOfEveryColourKind) {
    const Vector2 texel(0.5f, 0.25f);
    int kindsPainted = 0;
    for (const blockbox::PieceKind& kind : PieceKinds::All()) {
        if (kind.colourPart == ColourPart::None || kind.id == PieceKinds::kFreePieceKind) {
            continue;
        }
        Ref<GameObject> piece = scene.Place(kind.id, {0, 0.5f, 0});
        BoardScene::Frame();
        const std::vector<Vector2> ownUvs = piece->GetComponent<MeshFilter>()->sharedMesh()->uv();
        piece->GetComponent<BuildPiece>()->SetPaletteTexel(texel);
        const std::vector<Ref<Mesh>> meshes = ColourMeshesOf(piece, kind);
        // Checked before the loop, so that a missing mesh fails here and does not simply go
        // unvisited.
        ASSERT_EQ(static_cast<int>(meshes.size()), kind.colourPartCount()) << kind.name;
        for (const Ref<Mesh>& mesh : meshes) {
            // The second uv set needs one entry for each vertex.
            ASSERT_EQ(mesh->uv2().size(), static_cast<std::size_t>(mesh->vertexCount()))
                << kind.name;
            for (const Vector2& uv2 : mesh->uv2()) {
                EXPECT_EQ(uv2, texel) << kind.name;
            }
        }
        const Ref<Mesh>& own = piece->GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_EQ(own->uv(), ownUvs) << kind.name << ": the first uv set stays";
        // Where the colour belongs to child meshes, the piece's own mesh must not gain a second uv
        // set.
        if (kind.colourPart != ColourPart::Own) {
            EXPECT_TRUE(own->uv2().empty()) << kind.name << ": its own mesh stays unpainted";
        }
        EXPECT_EQ(piece->GetComponent<BuildPiece>()->paintMode, BuildPiece::texelModeName);
        // A texel paint records no colour, so GetColour gives all zeros and paintMode is what
        // tells how the piece was painted.
        EXPECT_EQ(piece->GetComponent<BuildPiece>()->GetColour(), Color(0, 0, 0, 0));
        Object::DestroyImmediate(piece);
        ++kindsPainted;
    }
    // Guards against a pass in which the filter above skipped every kind.
    EXPECT_GT(kindsPainted, 0);
}

TEST_F(PaintingTest, AColourRemapsTheOwnUvsIntoItsCell) {
    Ref<GameObject> piece = scene.Place(3, {0, 0.5f, 0});
    BoardScene::Frame();
    auto paint = piece->GetComponent<BuildPiece>();
    const std::vector<Vector2> before = piece->GetComponent<MeshFilter>()->sharedMesh()->uv();
    paint->SetColour(BuildPiece::PaletteColour(38));
    std::vector<Vector2> after = piece->GetComponent<MeshFilter>()->sharedMesh()->uv();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Entry 38 is cell (6, 3), and a cell is 1/8 = 0.125 wide, so the offsets are 6 * 0.125 =
        // 0.75 and 3 * 0.125 = 0.375. The corner (1, 1) ends at (0.875, 0.5).
        EXPECT_EQ(after[i], Vector2(before[i].x * 0.125f + 0.75f, before[i].y * 0.125f + 0.375f));
    }
    EXPECT_EQ(paint->GetColour(), BuildPiece::PaletteColour(38));
    EXPECT_EQ(paint->paintMode, BuildPiece::colourModeName);

    // A second call scales the remapped uvs again; an unknown colour picks cell (0, 0).
    paint->SetColour({0.9291f, 0.1182f, 0.1409f, 0.5f});
    const std::vector<Vector2> twice = piece->GetComponent<MeshFilter>()->sharedMesh()->uv();
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Cell (0, 0) adds no offset, so only the scale is left: (0.875, 0.5) becomes (0.109375,
        // 0.0625). The uvs from before the first paint are not brought back.
        EXPECT_EQ(twice[i], after[i] * 0.125f);
    }
}

TEST_F(PaintingTest, APatternChangesOnlyThePaintMode) {
    Ref<GameObject> piece = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    const std::vector<Vector2> before = piece->GetComponent<MeshFilter>()->sharedMesh()->uv();
    piece->GetComponent<BuildPiece>()->SetPattern("Stripes");
    // The pattern's name itself becomes the paint mode.
    EXPECT_EQ(piece->GetComponent<BuildPiece>()->paintMode, "Stripes");
    EXPECT_EQ(piece->GetComponent<MeshFilter>()->sharedMesh()->uv(), before);
}

}  // namespace
