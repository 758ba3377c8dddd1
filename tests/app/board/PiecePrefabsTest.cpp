// The piece prefabs' structure, kind by kind: half size and scale, the pick collider's
// cube layout, the meshes and their parts, the components and children the board needs,
// the animated parts' controllers; and the persistent controller's mesh order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/board/PieceMeshes.h"
#include "app/board/PiecePrefabs.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceFacePicker.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"
#include "game/board/PieceViewCheck.h"
#include "game/figures/FigureWalkerCollector.h"
#include "game/figures/FigureWalkerPlaced.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/FlyToAndScale.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/PersistentController.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::PieceMeshes;
using blockbox::PiecePrefabs;
using N = blockbox::BoardObjectNames;

// Where a kind keeps its meshes: on the root itself (Own), on the part group below it (Child), on
// one child of that group for each mesh (Parts), or nowhere (None).
enum class Layout { None, Own, Child, Parts };

// What one kind is expected to look like. The half size is given in the world, so the mesh's own
// half size is half divided by scale: for kind 8 the height is 0.375 / 0.75 = 0.5.
struct KindRow {
    int kind;
    Vector3 half;   // in the world
    Vector3 scale;  // the root's local scale
    Layout layout;
    int meshCount;  // meshes the controller holds
    // How many of those meshes take the palette colour. It never exceeds meshCount and is at most
    // 3 in the table, as the painting test looks at meshA, meshB and meshC.
    int colourMeshes;
};

const Vector3 kOne(1, 1, 1);
const Vector3 kCube(0.5f, 0.5f, 0.5f);
const Vector3 kTile(0.5f, 0.1f, 0.5f);
const Vector3 kHalf(0.5f, 0.25f, 0.5f);
const Vector3 kGiant(0.7f, 1.26f, 0.7f);
// Twice kGiant on each axis, so the giants' meshes are unit cubes with half size 0.5 and the
// root's scale gives them their size.
const Vector3 kGiantScale(1.4f, 2.52f, 1.4f);
const Vector3 kFigure(0.3f, 0.5f, 0.3f);

// clang-format off
const std::vector<KindRow> kRows = {
    {0,  kCube,                        kOne,               Layout::Own,   1,  1},
    {1,  kTile,                        kOne,               Layout::Own,   1,  1},
    {2,  kCube,                        kOne,               Layout::Parts, 3,  3},
    {3,  kCube,                        kOne,               Layout::Own,   1,  1},
    {6,  {0.5f, 0.75f, 0.5f},          kOne,               Layout::Parts, 2,  2},
    {7,  {1.25f, 0.5f, 1.25f},         kOne,               Layout::Child, 1,  1},
    {8,  {0.5f, 0.375f, 0.5f},         {1, 0.75f, 1},      Layout::Parts, 2,  1},
    {9,  kTile,                        kOne,               Layout::Own,   1,  0},
    {10, kCube,                        kOne,               Layout::Parts, 3,  3},
    {11, kHalf,                        kOne,               Layout::Own,   1,  1},
    {12, kHalf,                        kOne,               Layout::Own,   1,  1},
    {13, kCube,                        kOne,               Layout::Child, 1,  1},
    {14, {0.5f, 0.1125f, 0.5f},        {1, 0.225f, 1},     Layout::Parts, 2,  2},
    {15, {0.5f, 0.04f, 0.5f},          kOne,               Layout::Own,   1,  1},
    {16, kCube,                        kOne,               Layout::Parts, 3,  3},
    {17, kHalf,                        kOne,               Layout::Parts, 3,  3},
    {18, {0.5f, 0.667f, 0.5f},         kOne,               Layout::Parts, 2,  2},
    {19, kFigure,                      kOne,               Layout::None,  0,  0},
    {20, kFigure,                      kOne,               Layout::None,  0,  0},
    {21, {0.35f, 0.5f, 0.2f},          kOne,               Layout::Child, 1,  0},
    {22, kFigure,                      kOne,               Layout::None,  0,  0},
    {23, kGiant,                       kGiantScale,        Layout::Parts, 6,  0},
    {24, kGiant,                       kGiantScale,        Layout::Parts, 19, 0},
    {25, kGiant,                       kGiantScale,        Layout::Parts, 58, 0},
    {26, kTile,                        kOne,               Layout::Own,   1,  0},
    {27, kCube,                        kOne,               Layout::Own,   1,  1},
    {28, kCube,                        kOne,               Layout::Own,   1,  0},
    {30, kFigure,                      kOne,               Layout::None,  0,  0},
    {31, kFigure,                      kOne,               Layout::None,  0,  0},
    {32, kFigure,                      kOne,               Layout::None,  0,  0},
    {33, kFigure,                      kOne,               Layout::None,  0,  0},
    {34, kFigure,                      kOne,               Layout::None,  0,  0},
};
// clang-format on

// Outward direction of each triangle pair of the standard cube layout.
const Vector3 kPairDirections[6] = {Vector3(0, 0, 1),  Vector3(0, 1, 0),  Vector3(0, 0, -1),
                                    Vector3(0, -1, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0)};

// Compares axis by axis, not by distance: each difference must stay below the tolerance on its
// own.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance &&
           std::abs(a.z - b.z) < tolerance;
}

// Multiplies axis by axis. With a unit direction as one factor it keeps only the part of the other
// that lies along that axis.
Vector3 Scaled(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The first 12 triangles of `mesh` are the six faces of a box of half size `half` (in mesh
// units) in the standard cube order, each wound outwards, with uvs spanning 0 to 1.
void ExpectCubeLayout(const Mesh& mesh, const Vector3& half, const std::string& what) {
    const std::vector<int> triangles = mesh.triangles();
    // Six faces of two triangles with three corners make 36 indices. A mesh may have more, which
    // are not looked at here. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(triangles.size(), 36u) << what;
    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<Vector2>& uvs = mesh.uv();
    for (int pair = 0; pair < 6; ++pair) {
        const Vector3 out = kPairDirections[pair];
        // The limits start the wrong way round, so the first uv read sets both the smallest and
        // the largest value.
        float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
        for (int t = 0; t < 2; ++t) {
            // Each face takes six indices: for pair 2, triangle 1 this is 12 + 3 = 15, so the
            // corners are indices 15 to 17.
            const std::size_t first = static_cast<std::size_t>(pair * 6 + t * 3);
            const Vector3& a = vertices[static_cast<std::size_t>(triangles[first])];
            const Vector3& b = vertices[static_cast<std::size_t>(triangles[first + 1])];
            const Vector3& c = vertices[static_cast<std::size_t>(triangles[first + 2])];
            // The cross product follows the winding: corners (0,0), (1,0), (0,1) in the xy plane
            // give +z. Swapping two corners flips the sign, so a triangle wound inwards fails.
            const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
            EXPECT_TRUE(Near(normal, out)) << what << " pair " << pair << " triangle " << t;
            for (int k = 0; k < 3; ++k) {
                const std::size_t index = static_cast<std::size_t>(triangles[first + k]);
                const Vector3& p = vertices[index];
                // The left side is the corner's distance from the centre along the face's
                // direction. The right side is the half size on that axis, positive for either
                // sign: with out (0,-1,0) and half height 0.1, scaling gives (0,-0.1,0) and the
                // dot product 0.1, so the corner must lie at y -0.1.
                EXPECT_NEAR(Vector3::Dot(p, out), Vector3::Dot(Scaled(half, out), out), 1e-3f)
                    << what << " pair " << pair << ": a corner off its face";
                uMin = std::min(uMin, uvs[index].x);
                uMax = std::max(uMax, uvs[index].x);
                vMin = std::min(vMin, uvs[index].y);
                vMax = std::max(vMax, uvs[index].y);
            }
        }
        // The range is taken over both triangles of the face, since it is the face as a whole that
        // must span the texture.
        EXPECT_FLOAT_EQ(uMin, 0.0f) << what << " pair " << pair;
        EXPECT_FLOAT_EQ(uMax, 1.0f) << what << " pair " << pair;
        EXPECT_FLOAT_EQ(vMin, 0.0f) << what << " pair " << pair;
        EXPECT_FLOAT_EQ(vMax, 1.0f) << what << " pair " << pair;
    }
}

// Turns a world half size into mesh units by undoing the root's scale: for kind 14 the height is
// 0.1125 / 0.225 = 0.5. No axis of b may be zero, which holds for the scales in the table.
Vector3 Divided(const Vector3& a, const Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

// Runs each of its tests once for every row of the table. The world is reset on both sides of a
// test, so no piece made for one kind is left for the next.
class PiecePrefabsTest : public ::testing::TestWithParam<KindRow> {
protected:
    void SetUp() override { Player::ResetWorld(); }
    void TearDown() override { Player::ResetWorld(); }

    testsupport::TempDataDir dataDir_;
};

// Names a test after its kind, not its row, since the kind numbers have gaps: Kind6 is the fifth
// row. The names must differ, so a kind may stand in the table only once.
std::string RowName(const ::testing::TestParamInfo<KindRow>& info) {
    return "Kind" + std::to_string(info.param.kind);
}

TEST_P(PiecePrefabsTest, RootIsAnInactivePieceOfItsKindAndSize) {
    const KindRow& row = GetParam();
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(row.kind));
    EXPECT_EQ(piece->name, blockbox::PieceKinds::NameOf(row.kind));
    EXPECT_EQ(piece->tag, blockbox::BoardNames::pieceTag);
    // A piece starts asleep; whoever places it has to activate it, as the animator test below
    // does.
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(Near(piece->transformPtr()->localScale(), row.scale));
    EXPECT_TRUE(Near(PieceMeshes::HalfSize(row.kind), row.half));

    auto collider = piece->GetComponent<MeshCollider>();
    ASSERT_TRUE(collider);
    ASSERT_TRUE(collider->sharedMesh());
    // Exactly the cube: every hit triangle maps to a face.
    EXPECT_EQ(collider->sharedMesh()->triangles().size(), 36u);
    // For kinds with scale one this is the half size itself; for the giants it is 0.7 / 1.4 = 0.5
    // and 1.26 / 2.52 = 0.5.
    const Vector3 meshHalf = Divided(row.half, row.scale);
    ExpectCubeLayout(*collider->sharedMesh(), meshHalf, "collider");
    // The layout check reads the corners only, so the mesh's bounds are compared separately.
    EXPECT_TRUE(Near(collider->sharedMesh()->bounds().extents, meshHalf));
}

TEST_P(PiecePrefabsTest, CarriesTheBoardComponentsAndChildren) {
    const KindRow& row = GetParam();
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(row.kind));
    EXPECT_TRUE(piece->GetComponent<blockbox::BuildPiece>());
    EXPECT_TRUE(piece->GetComponent<blockbox::PieceAttacher>());
    EXPECT_TRUE(piece->GetComponent<blockbox::PieceFacePicker>());
    EXPECT_TRUE(piece->GetComponent<blockbox::FlyToAndScale>());
    EXPECT_TRUE(piece->GetComponent<blockbox::PieceViewCheck>());
    EXPECT_TRUE(piece->GetComponent<MeshRenderer>()) << "the view check measures the renderer";
    auto build = piece->GetComponent<blockbox::BuildPiece>();
    // All four marker prefabs must be set; a single empty one fails the check.
    EXPECT_TRUE(build->markerPrefab && build->markerPrefabZ && build->markerPrefabX &&
                build->faceMarkerSetPrefab);
    const blockbox::PieceKind* info = blockbox::PieceKinds::Find(row.kind);
    // Fatal, because the kind's entry is dereferenced in the checks that follow.
    ASSERT_NE(info, nullptr);
    // Compares presence with the flag, so it fails both when the component is missing and when a
    // kind that should not have it carries it.
    EXPECT_EQ(static_cast<bool>(piece->GetComponent<blockbox::PieceFaceTexture>()),
              info->faceTexture);
    Transform& root = *piece->transformPtr();
    EXPECT_TRUE(root.Find(N::hiddenPartName));
    auto marker = root.Find(blockbox::WidgetNames::flyMarkerPath);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->GetComponent<Renderer>());

    // Kinds without a figure skip this block. The others must have the child that their entry
    // names, with the placed walker for Placed and the collector for any other figure.
    if (info->figure != blockbox::PieceFigure::None) {
        auto figure = root.Find(info->figureChild);
        ASSERT_TRUE(figure) << "figure child " << info->figureChild;
        if (info->figure == blockbox::PieceFigure::Placed) {
            EXPECT_TRUE(figure->GetComponent<blockbox::FigureWalkerPlaced>());
        } else {
            EXPECT_TRUE(figure->GetComponent<blockbox::FigureWalkerCollector>());
        }
    }
}

TEST_P(PiecePrefabsTest, MeshesSitOnTheirPartsWithTheCubeLayoutFirst) {
    const KindRow& row = GetParam();
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(row.kind));
    const auto& meshes = PieceMeshes::PartMeshes(row.kind);
    // Fatal, because the loops below index the meshes and parts up to this count.
    ASSERT_EQ(static_cast<int>(meshes.size()), row.meshCount);
    const Vector3 meshHalf = Divided(row.half, row.scale);
    // Filled in the order of the part meshes, so that place i here can be compared with mesh i of
    // the kind.
    std::vector<Ref<Mesh>> shown;
    Transform& root = *piece->transformPtr();
    switch (row.layout) {
        case Layout::Own:
            shown.push_back(piece->GetComponent<MeshFilter>()->sharedMesh());
            break;
        case Layout::Child:
            // The group is checked first, as the next line uses it to reach the mesh filter.
            ASSERT_TRUE(root.Find(N::partGroupName));
            shown.push_back(root.Find(N::partGroupName)->GetComponent<MeshFilter>()->sharedMesh());
            break;
        case Layout::Parts:
            for (int i = 0; i < row.meshCount; ++i) {
                // The path is the group's name, a slash and the part's name, so a part must sit
                // directly under the group.
                const std::string path = std::string(N::partGroupName) + "/" +
                                         blockbox::PieceParts::PartName(row.kind, i);
                auto part = root.Find(path);
                ASSERT_TRUE(part) << path;
                shown.push_back(part->GetComponent<MeshFilter>()->sharedMesh());
            }
            // The lookups by name would not notice a surplus child; the count does.
            EXPECT_EQ(root.Find(N::partGroupName)->childCount(), row.meshCount);
            break;
        // Nothing is collected, so the loop below does not run, and the mesh count and the colour
        // count are both expected to be 0.
        case Layout::None:
            break;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The references are compared, so the part must show the very mesh that the kind's list
        // holds and not an equal copy.
        EXPECT_EQ(shown[i], meshes[i]) << "part " << i << " shows the controller's mesh";
        ExpectCubeLayout(*meshes[i], meshHalf, "part " + std::to_string(i));
        // Painting writes the palette texel into the second uv set, which therefore needs one
        // entry for each vertex.
        EXPECT_EQ(meshes[i]->uv2().size(), meshes[i]->vertices().size()) << "part " << i;
    }
    int colourParts = 0;
    for (int i = 0; i < row.meshCount; ++i) {
        // Asks about each part, since a kind can mix both sorts: kind 8 has two meshes, of which
        // one takes the palette.
        colourParts += PieceMeshes::PartTakesPalette(row.kind, i) ? 1 : 0;
    }
    EXPECT_EQ(colourParts, row.colourMeshes);
}

TEST_P(PiecePrefabsTest, PaintingReachesEveryColourMesh) {
    const KindRow& row = GetParam();
    // Kinds without a colour mesh have nothing to paint, so they are reported as skipped, not as
    // passed.
    if (row.colourMeshes == 0) {
        GTEST_SKIP() << "never coloured";
    }
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(row.kind));
    const Vector2 texel(0.554f, 0.248f);
    piece->GetComponent<blockbox::BuildPiece>()->SetPaletteTexel(texel);
    auto build = piece->GetComponent<blockbox::BuildPiece>();
    // The colour meshes fill meshA, meshB and meshC in that order. A kind with two is checked on
    // the first two only, so nothing is asked of a mesh it does not use.
    std::vector<Ref<Mesh>> painted = {build->meshA};
    if (row.colourMeshes > 1)
        painted.push_back(build->meshB);
    if (row.colourMeshes > 2)
        painted.push_back(build->meshC);
    for (const Ref<Mesh>& mesh : painted) {
        ASSERT_TRUE(mesh);
        // Without this check an empty uv set would pass, because the loop below would have nothing
        // to compare.
        ASSERT_FALSE(mesh->uv2().empty());
        // Each vertex must hold the same texel, so that the whole mesh takes one colour of the
        // palette.
        for (const Vector2& uv : mesh->uv2()) {
            ASSERT_EQ(uv, texel) << mesh->name;
        }
    }
}

TEST_P(PiecePrefabsTest, AnimatedPartsDriveTheThreeStateController) {
    const KindRow& row = GetParam();
    const blockbox::PieceKind* info = blockbox::PieceKinds::Find(row.kind);
    // A figure's child comes first; a kind without a figure is asked for its animated part. A null
    // path means that nothing on the piece moves, and the test is skipped.
    const char* path = info->figure != blockbox::PieceFigure::None
                           ? info->figureChild
                           : blockbox::PieceParts::AnimatedPartPath(row.kind);
    if (!path) {
        GTEST_SKIP() << "not animated";
    }
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(row.kind));
    auto part = piece->transformPtr()->Find(path);
    ASSERT_TRUE(part) << path;
    // The driver and the animator must sit on the same part, as both are looked up there.
    auto driver = part->GetComponent<blockbox::AnimatorDriver>();
    ASSERT_TRUE(driver);
    auto animator = part->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    auto controller = animator->runtimeAnimatorController();
    ASSERT_TRUE(controller);
    // Three states to be driven and the entry state, which the animator test below sees left
    // without any request.
    for (const char* state :
         {blockbox::WidgetNames::animStateA, blockbox::WidgetNames::animStateB,
          blockbox::WidgetNames::animStateC, blockbox::WidgetNames::animStateEntry}) {
        EXPECT_TRUE(controller->FindState(state)) << state;
    }
}

// The table has 32 rows and the fixture five tests, so this makes 160 tests, some of which skip
// themselves.
INSTANTIATE_TEST_SUITE_P(EveryKind, PiecePrefabsTest, ::testing::ValuesIn(kRows), RowName);

// ---- the figure's controller moves the way the driver asks ----

class PieceAnimatorTest : public ::testing::Test {
protected:
    // The animation system is installed after the reset, so the frames stepped in the test also
    // advance the animators.
    void SetUp() override {
        Player::ResetWorld();
        AnimationSystem::Install();
    }
    void TearDown() override { Player::ResetWorld(); }
    // Asks about layer 0, the animator's base layer.
    static bool In(Animator& animator, const char* state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    testsupport::TempDataDir dataDir_;
};

// The driver's numbers do not follow the letters of the states: 0 leads to A, 1 to C and 2 to B.
TEST_F(PieceAnimatorTest, EntryLeavesForBThenTheDriverReachesAAndC) {
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(20));
    // The prefab's copy is inactive, and its animator has to run for this test.
    piece->SetActive(true);
    auto walker = piece->transformPtr()->Find(blockbox::BoardNames::placedFigureChildName);
    ASSERT_TRUE(walker);
    auto driver = walker->GetComponent<blockbox::AnimatorDriver>();
    auto animator = walker->GetComponent<Animator>();
    // The walking figure sets its driver's state every frame; here the test drives it.
    walker->GetComponent<blockbox::FigureWalkerPlaced>()->SetEnabled(false);
    // No state has been requested yet, so reaching B within three frames shows that the entry
    // state leaves by itself.
    for (int i = 0; i < 3; ++i) {
        Player::Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(In(*animator, blockbox::WidgetNames::animStateB));
    // Each request is given two frames before the state is read.
    driver->SetState(0);
    Player::Step(1.0f / 60.0f);
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(In(*animator, blockbox::WidgetNames::animStateA));
    driver->SetState(1);
    Player::Step(1.0f / 60.0f);
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(In(*animator, blockbox::WidgetNames::animStateC));
    // B was reached from the entry state before; here it has to be reached from C as well.
    driver->SetState(2);
    Player::Step(1.0f / 60.0f);
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(In(*animator, blockbox::WidgetNames::animStateB));
}

// ---- the free piece and the start piece ----

TEST(FreePieceTest, HoldsTwoPartsAndADriverUnderItsContainer) {
    // There is no fixture here, so the test resets the world itself before and after.
    Player::ResetWorld();
    Ref<GameObject> piece = Instantiate(PiecePrefabs::Prefab(blockbox::PieceKinds::kFreePieceKind));
    EXPECT_EQ(piece->tag, blockbox::BoardNames::freePieceTag);
    EXPECT_EQ(piece->name, blockbox::BoardNames::freePieceName);
    EXPECT_FALSE(piece->GetComponent<Collider>()) << "touches pass a free piece by";
    EXPECT_FALSE(piece->GetComponent<blockbox::PieceAttacher>());
    auto container = piece->transformPtr()->Find(PiecePrefabs::freePieceContainerName);
    ASSERT_TRUE(container);
    // Fatal, because both children are fetched by their place next: the first holds the two parts,
    // the second the driver.
    ASSERT_EQ(container->childCount(), 2);
    Transform& parts = *container->GetChild(0);
    EXPECT_TRUE(parts.Find(PiecePrefabs::freePartNameA)->GetComponent<MeshFilter>());
    EXPECT_TRUE(parts.Find(PiecePrefabs::freePartNameB)->GetComponent<MeshFilter>());
    auto driver = container->GetChild(1)->GetComponent<blockbox::AnimatorDriver>();
    ASSERT_TRUE(driver);
    EXPECT_TRUE(driver->animatorOverride);
    Player::ResetWorld();
}

TEST(StartPieceTest, IsAnActiveKindZeroShowingFaceCellZero) {
    Player::ResetWorld();
    Ref<GameObject> piece = Instantiate(PiecePrefabs::StartPiece());
    // Unlike the pieces made by kind, which come inactive, the start piece is awake from the
    // beginning.
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->name, blockbox::BoardNames::kind0Name);
    const Mesh& mesh = *piece->GetComponent<MeshFilter>()->sharedMesh();
    // The layout is checked on kind 0's own mesh and not on the start piece's. The start piece's
    // uvs are confined to one cell, so they could not pass the check that each face spans 0 to 1.
    ExpectCubeLayout(*PieceMeshes::PartMeshes(0).front(), kCube, "kind 0");
    // Face cell 0 is a quarter of the texture wide and high: the first quarter in u and the last
    // quarter in v. Each uv has to lie inside it, edges included.
    for (const Vector2& uv : mesh.uv()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 0.25f);
        EXPECT_GE(uv.y, 0.75f);
        EXPECT_LE(uv.y, 1.0f);
    }
    Player::ResetWorld();
}

// ---- the persistent controller's meshes and prefabs ----

TEST(ControllerOrderTest, FollowsTheDeclarationOrderWithTheUnusedReferences) {
    const auto slots = PieceMeshes::ControllerOrder();
    std::vector<int> kinds;
    int unusedRuns = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].kind < 0) {
            // Counts a run only at its first slot: either the very first slot or one that follows
            // a used slot. Testing i == 0 first keeps slots[i - 1] from reaching before the start.
            // Kinds 3, -1, -1, 6, -1 would make two runs.
            if (i == 0 || slots[i - 1].kind >= 0) {
                ++unusedRuns;
            }
            continue;
        }
        EXPECT_TRUE(slots[i].mesh);
        // Only neighbouring slots of one kind are merged. A kind that came back later would be
        // listed twice and fail the comparison below.
        if (kinds.empty() || kinds.back() != slots[i].kind) {
            kinds.push_back(slots[i].kind);
        }
    }
    // The order is not numeric: 28 follows 0, 27 follows 3, and 26 and 21 come before the giants.
    // The eight kinds without meshes, such as 19 and 20, have no slot and do not appear.
    const std::vector<int> expected = {0,  28, 1,  2,  3,  27, 6,  7,  8,  9,  10, 11,
                                       12, 13, 14, 15, 16, 17, 18, 26, 21, 23, 24, 25};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(unusedRuns, 2);
    // 135 slots in all. The table's mesh counts add up to 116: 58, 19 and 6 for the giants, 1 for
    // kind 21 and 32 for the rest. With one slot for each mesh, 19 are left for the two unused
    // runs.
    EXPECT_EQ(slots.size(), 32u + 13u + 1u + 6u + 6u + 19u + 58u);
}

TEST(ControllerOrderTest, FillGivesEveryKindItsPrefabAndMeshes) {
    Player::ResetWorld();
    testsupport::TempDataDir dataDir;
    Ref<GameObject> holder = GameObject::Create("Controller");
    // Put to sleep before the controller is added, so the controller is filled while its object is
    // inactive.
    holder->SetActive(false);
    auto controller = holder->AddComponent<blockbox::PersistentController>();
    PiecePrefabs::FillController(*controller);
    // One prefab for each row of the table, including the kinds that have no meshes.
    EXPECT_EQ(controller->piecePrefabs.size(), 32u);
    for (const KindRow& row : kRows) {
        // Looked up by the kind's number and not by place: the numbers run up to 34 with gaps,
        // while there are only 32 prefabs.
        EXPECT_TRUE(controller->piecePrefabs.at(row.kind)) << row.kind;
        EXPECT_EQ(static_cast<int>(controller->PieceMeshes(row.kind).size()), row.meshCount)
            << row.kind;
    }
    Player::ResetWorld();
}

}  // namespace
