// The pieces' meshes. Sections: sizes; colours; the blocks (own meshes); the shapes with
// parts; the giants (trees); the figures and extras; the tables by kind; the controller's
// order.
//
// Pieces are modelled about their centre with their up along +y (kind 13 along +z, the
// way it stands once placed), and face the board camera with their -z side.
#include "app/board/PieceMeshes.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "app/board/PieceMeshBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardNames.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using MeshList = std::vector<Ref<engine::Mesh>>;
using B = PieceMeshBuilder;

// Builds the visible meshes and pick boxes of the board's pieces, looked up by kind number.
// MakeKind picks a modelling function, which drives a PieceMeshBuilder with hand-set measures and
// returns finished meshes; MeshesOf keeps the result, and PartMeshes and FixedMeshes hand out
// references into that cache. HalfSize and LocalScale supply the sizes, so the pick boxes and the
// modelled shapes share one source in AttachRules. The order of meshes in a parts list matters:
// PartTakesPalette reads it to choose the tinted parts, and ControllerOrder turns it into slot
// positions.
constexpr float kPi = engine::Mathf::PI;

// ---- colours ----
// Colour parts are white (the palette texel tints them) with a few shades and ink lines;
// the other parts keep these colours.
const Color kPaint(1.0f, 1.0f, 1.0f);
const Color kShade(0.84f, 0.84f, 0.84f);
const Color kDeep(0.68f, 0.68f, 0.68f);
const Color kInk(0.16f, 0.15f, 0.22f);
const Color kGlass(0.62f, 0.84f, 1.0f);
const Color kWood(0.78f, 0.55f, 0.34f);
const Color kBark(0.55f, 0.36f, 0.22f);
const Color kGrass(0.46f, 0.78f, 0.32f);
const Color kLeaf(0.33f, 0.70f, 0.30f);
const Color kLeafLight(0.52f, 0.82f, 0.36f);
const Color kLeafDark(0.22f, 0.56f, 0.30f);
const Color kPine(0.18f, 0.55f, 0.40f);
const Color kBlossom(1.0f, 0.70f, 0.82f);
const Color kBlossomWhite(1.0f, 0.94f, 0.96f);
const Color kTyre(0.2f, 0.2f, 0.24f);
const Color kHub(0.9f, 0.9f, 0.92f);
const Color kYellow(1.0f, 0.86f, 0.25f);
const Color kOrange(1.0f, 0.58f, 0.18f);
const Color kRed(0.95f, 0.25f, 0.28f);
const Color kBlue(0.26f, 0.55f, 0.95f);
const Color kSkin(1.0f, 0.84f, 0.70f);
const Color kMetal(0.78f, 0.80f, 0.86f);

// ---- the blocks ----

Ref<engine::Mesh> BoxPiece(int kind, const char* name) {
    const Vector3 half = PieceMeshes::HalfSize(kind);
    B b(name, half);
    b.Box({}, half, kPaint);
    return b.Finish();
}

Ref<engine::Mesh> Column() {
    B b("Column", PieceMeshes::HalfSize(3));
    b.Cylinder({0, -0.5f, 0}, 0.5f, 0.5f, 1.0f, 28, kPaint);
    // The two bands stand 0.005 outside the column's radius of 0.5, which keeps their surface from
    // flickering against the column's side. They go without caps because the column fills their
    // inside.
    b.Cylinder({0, 0.36f, 0}, 0.505f, 0.505f, 0.06f, 28, kShade, false);
    b.Cylinder({0, -0.42f, 0}, 0.505f, 0.505f, 0.06f, 28, kShade, false);
    return b.Finish();
}

Ref<engine::Mesh> Ground() {
    const Vector3 half = PieceMeshes::HalfSize(9);
    B b("Ground", half);
    b.Box({}, half, kGrass);
    // A few flowers in the grass.
    const std::array<Vector3, 3> spots = {Vector3(-0.27f, 0.1f, -0.22f),
                                          Vector3(0.24f, 0.1f, 0.08f), Vector3(-0.05f, 0.1f, 0.3f)};
    const std::array<Color, 3> petals = {kBlossomWhite, kYellow, kBlossom};
    // Entry i of the spots takes entry i of the petals, so the two arrays must stay the same
    // length. The spheres are squashed to 0.012 in height and read as flat flowers on the grass.
    for (std::size_t i = 0; i < spots.size(); ++i) {
        b.Sphere(spots[i], {0.045f, 0.012f, 0.045f}, 8, petals[i]);
    }
    return b.Finish();
}

Ref<engine::Mesh> Bridge() {
    const Vector3 half = PieceMeshes::HalfSize(12);
    B b("Bridge", half);
    b.Arch({}, half, 0.3f, 16, kPaint);
    return b.Finish();
}

Ref<engine::Mesh> Plate() {
    B b("Plate", PieceMeshes::HalfSize(15));
    b.Cylinder({0, -0.04f, 0}, 0.5f, 0.5f, 0.08f, 32, kPaint);
    return b.Finish();
}

Ref<engine::Mesh> FaceTile() {
    const Vector3 half = PieceMeshes::HalfSize(26);
    B b("FaceTile", half);
    b.Box({}, half, kPaint);
    return b.Finish();
}

Ref<engine::Mesh> Plinth() {
    B b("Plinth", PieceMeshes::HalfSize(27));
    // The three solids meet without gaps: the foot spans y -0.5 to -0.2, the taper -0.2 to 0.1 and
    // the top block 0.1 to 0.5. The taper narrows to 0.38, which is the top block's half width, so
    // changing one means changing the other.
    b.Box({0, -0.35f, 0}, {0.5f, 0.15f, 0.5f}, kPaint);
    b.TaperedBox({0, -0.05f, 0}, {0.44f, 0.15f, 0.44f}, {0.38f, 0.38f}, kShade);
    b.Box({0, 0.3f, 0}, {0.38f, 0.2f, 0.38f}, kPaint);
    return b.Finish();
}

Ref<engine::Mesh> Ball() {
    B b("Ball", PieceMeshes::HalfSize(28));
    const std::array<Color, 6> stripes = {kRed,          kBlossomWhite, kYellow,
                                          kBlossomWhite, kBlue,         kBlossomWhite};
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        // The product starts with a float, so dividing by the array size is not an integer
        // division. Six stripes give 60 degrees apiece: i = 1 runs from about 1.047 to 2.094
        // radians. A stripe's end is computed like the next one's start, which closes the ball.
        const float from = 2.0f * kPi * i / stripes.size();
        const float to = 2.0f * kPi * (i + 1) / stripes.size();
        b.SphereSector({}, {0.5f, 0.5f, 0.5f}, 5, from, to, stripes[i]);
    }
    // A flat yellow button covers the pole, where the stripes come to a point.
    b.Sphere({0, 0.49f, 0}, {0.09f, 0.03f, 0.09f}, 10, kYellow);
    return b.Finish();
}

// ---- the shapes with parts ----

MeshList Castle() {
    const Vector3 half = PieceMeshes::HalfSize(2);
    B walls("CastleWalls", half);
    // The walls end at y 0.3, where the battlements begin. The corner blocks reach 0.36 + 0.14 =
    // 0.5, flush with the outer wall faces. The walls go first in the returned list, because index
    // 0 is the part PartTakesPalette tints for the Own and Child colour settings.
    walls.Box({0, -0.1f, 0}, {0.5f, 0.4f, 0.5f}, kPaint);
    B battlements("CastleBattlements", half);
    for (float x : {-0.36f, 0.36f}) {
        for (float z : {-0.36f, 0.36f}) {
            battlements.Box({x, 0.4f, z}, {0.14f, 0.1f, 0.14f}, kShade);
        }
    }
    battlements.Box({0, 0.32f, 0}, {0.46f, 0.02f, 0.46f}, kShade);
    B gate("CastleGate", half);
    // The gate's front lies at z -0.515, a little before the wall face at -0.5, so the two
    // surfaces do not fight for the same depth.
    gate.Box({0, -0.28f, -0.505f}, {0.14f, 0.22f, 0.01f}, kInk);
    gate.Cylinder({0, -0.06f, -0.515f}, 0.14f, 0.14f, 0.02f, 12, kInk);
    gate.Box({0, 0.12f, -0.505f}, {0.04f, 0.08f, 0.01f}, kInk);
    return {walls.Finish(), battlements.Finish(), gate.Finish()};
}

MeshList Bands() {
    const Vector3 half = PieceMeshes::HalfSize(10);
    B low("BandLow", half);
    // The bands stack exactly: -0.5 to -0.16, -0.16 to 0.16 and 0.16 to 0.5. The middle one is
    // narrower by 0.03 on its sides, which draws the groove between the outer two.
    low.Box({0, -0.33f, 0}, {0.5f, 0.17f, 0.5f}, kPaint);
    B middle("BandMiddle", half);
    middle.Box({0, 0.0f, 0}, {0.47f, 0.16f, 0.47f}, kDeep);
    B high("BandHigh", half);
    high.Box({0, 0.33f, 0}, {0.5f, 0.17f, 0.5f}, kPaint);
    return {low.Finish(), middle.Finish(), high.Finish()};
}

MeshList Tower() {
    const Vector3 half = PieceMeshes::HalfSize(6);
    B body("TowerBody", half);
    body.Cylinder({0, -0.75f, 0}, 0.44f, 0.4f, 1.1f, 24, kPaint);
    body.Cylinder({0, 0.25f, 0}, 0.46f, 0.46f, 0.1f, 24, kShade);
    // Turning by -90 about x points the cylinder's up axis at -z, so it becomes a round disc
    // facing the camera. It starts at z -0.405, just inside the tapering wall (radius about 0.413
    // at this height), and ends at -0.435, leaving a thin raised edge. The disc placed below it
    // works the same way.
    body.SetPlacement({0, 0.0f, -0.405f}, Quaternion::Euler(-90, 0, 0));
    body.Cylinder({0, 0, 0}, 0.09f, 0.09f, 0.03f, 12, kInk);
    body.SetPlacement({0, -0.42f, -0.39f}, Quaternion::Euler(-90, 0, 0));
    body.Cylinder({0, 0, 0}, 0.13f, 0.13f, 0.05f, 12, kInk);
    B roof("TowerRoof", half);
    // The cone starts at y 0.35, the top of the body, and its radius of 0.5 overhangs the 0.46
    // ring as eaves. A top radius of 0 brings it to a point.
    roof.Cylinder({0, 0.35f, 0}, 0.5f, 0.0f, 0.4f, 24, kDeep);
    return {body.Finish(), roof.Finish()};
}

Ref<engine::Mesh> Carousel() {
    B b("Carousel", PieceMeshes::HalfSize(7));
    b.Cylinder({0, -0.5f, 0}, 1.2f, 1.2f, 0.18f, 40, kPaint);
    b.Cylinder({0, -0.32f, 0}, 1.1f, 1.1f, 0.04f, 40, kShade);
    b.Cylinder({0, -0.28f, 0}, 0.16f, 0.16f, 0.5f, 16, kShade);
    // A striped canopy.
    for (int i = 0; i < 12; ++i) {
        b.CylinderSector({0, 0.16f, 0}, 1.24f, 0.12f, 0.32f, 4, 2.0f * kPi * i / 12.0f,
                         2.0f * kPi * (i + 1) / 12.0f, i % 2 == 0 ? kPaint : kDeep);
    }
    b.Sphere({0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, 12, kPaint);
    for (int i = 0; i < 6; ++i) {
        const float angle = 2.0f * kPi * i / 6.0f;
        // The point lies on the deck's top at y -0.28, and the pole, seat and rider are all
        // measured from it. The pole ends at 0.2, inside the canopy, which at this radius reaches
        // from 0.16 to about 0.28. Both pole ends are therefore hidden and the caps can be left
        // out.
        const Vector3 at(0.82f * std::cos(angle), -0.28f, 0.82f * std::sin(angle));
        b.Cylinder(at, 0.03f, 0.03f, 0.48f, 8, kMetal, false);
        b.Box(at + Vector3(0, 0.1f, 0), {0.13f, 0.07f, 0.09f}, kPaint);
        b.Sphere(at + Vector3(0, 0.2f, 0), {0.07f, 0.07f, 0.07f}, 10, kShade);
    }
    return b.Finish();
}

MeshList Car() {
    const Vector3 half = PieceMeshes::HalfSize(8);
    // The measures below are in world proportions. The builder divides them by this scale, and the
    // piece's transform multiplies it back in, so the wheels stay round when the piece carries an
    // uneven scale.
    const Vector3 scale = PieceMeshes::LocalScale(8);
    B body("CarBody", half, scale);
    body.Box({0, -0.1f, 0}, {0.48f, 0.14f, 0.44f}, kPaint);
    body.TaperedBox({0.04f, 0.16f, 0}, {0.3f, 0.12f, 0.38f}, {0.22f, 0.32f}, kShade);
    body.Box({0.04f, 0.17f, -0.36f}, {0.2f, 0.07f, 0.01f}, kInk);
    // The two lamps put the car's front at -x. They reach x -0.5 while the body stops at -0.48, so
    // they stand out of it.
    body.Box({-0.49f, -0.06f, -0.28f}, {0.01f, 0.04f, 0.06f}, kYellow);
    body.Box({-0.49f, -0.06f, 0.28f}, {0.01f, 0.04f, 0.06f}, kYellow);
    B wheels("CarWheels", half, scale);
    for (float x : {-0.3f, 0.3f}) {
        for (float z : {-0.46f, 0.46f}) {
            // The sign turns the wheel's axis away from the car on both sides. The hub cap sits at
            // the +0.05 end of the tyre, so with one fixed angle the hubs of one side would face
            // inwards.
            const float outward = z < 0 ? -1.0f : 1.0f;
            wheels.SetPlacement({x, -0.24f, z}, Quaternion::Euler(90.0f * outward, 0, 0));
            wheels.Cylinder({0, -0.05f, 0}, 0.13f, 0.13f, 0.1f, 16, kTyre);
            wheels.Cylinder({0, 0.05f, 0}, 0.06f, 0.06f, 0.01f, 10, kHub);
        }
    }
    return {body.Finish(), wheels.Finish()};
}

MeshList Slab() {
    const Vector3 half = PieceMeshes::HalfSize(14);
    const Vector3 scale = PieceMeshes::LocalScale(14);
    B frame(BoardNames::kind14Name, half, scale);
    const float h = half.y;
    // Two bars take the full width and the other two fit between them, ending at z 0.36, so the
    // corners do not overlap. This leaves an opening of half width 0.36, which the pane fills.
    frame.Box({0, 0, -0.43f}, {0.5f, h, 0.07f}, kPaint);
    frame.Box({0, 0, 0.43f}, {0.5f, h, 0.07f}, kPaint);
    frame.Box({-0.43f, 0, 0}, {0.07f, h, 0.36f}, kPaint);
    frame.Box({0.43f, 0, 0}, {0.07f, h, 0.36f}, kPaint);
    B pane("SlabPane", half, scale);
    // The pane runs from the slab's underside at -h up to h - 0.04, and the cross bars lie on it
    // up to h - 0.03. The glass thus sits sunk in the frame. The half height h must be above 0.02,
    // or the pane would have no thickness.
    pane.Box({0, -0.02f, 0}, {0.36f, h - 0.02f, 0.36f}, kDeep);
    pane.Box({0, h - 0.035f, 0}, {0.36f, 0.005f, 0.02f}, kShade);
    pane.Box({0, h - 0.035f, 0}, {0.02f, 0.005f, 0.36f}, kShade);
    return {frame.Finish(), pane.Finish()};
}

Ref<engine::Mesh> House() {
    // Stands with its up along +z: a placed kind-13 piece is turned so that +z points up.
    B b("House", PieceMeshes::HalfSize(13));
    // This turn takes +y to +z and -z to +y. The solids below can thus be written as for an
    // upright house, with the door on the -z side, and the door ends up facing +y in the mesh.
    b.SetPlacement({}, Quaternion::Euler(90, 0, 0));
    b.Box({0, -0.22f, 0}, {0.42f, 0.28f, 0.42f}, kPaint);
    // The roof starts at y 0.02, below the wall top at 0.06, so no gap shows under it, and its
    // half width of 0.5 overhangs the walls' 0.42.
    b.Wedge({0, 0.26f, 0}, {0.5f, 0.24f, 0.5f}, kDeep);
    b.Box({0, -0.33f, -0.425f}, {0.1f, 0.17f, 0.01f}, kInk);
    b.Box({0.25f, -0.16f, -0.425f}, {0.08f, 0.08f, 0.01f}, kGlass);
    b.Box({-0.25f, -0.16f, -0.425f}, {0.08f, 0.08f, 0.01f}, kGlass);
    b.Box({0.22f, 0.34f, 0.1f}, {0.06f, 0.14f, 0.06f}, kShade);
    return b.Finish();
}

MeshList Cake() {
    const Vector3 half = PieceMeshes::HalfSize(16);
    B bottom("TierLow", half);
    // The tiers rest on one another at y -0.12 and 0.18, and the icing rings cover the top 0.04 of
    // the lower two. The rings are 0.01 wider than their tier and need no caps.
    bottom.Cylinder({0, -0.5f, 0}, 0.5f, 0.5f, 0.38f, 28, kPaint);
    bottom.Cylinder({0, -0.16f, 0}, 0.51f, 0.51f, 0.04f, 28, kDeep, false);
    B middle("TierMiddle", half);
    middle.Cylinder({0, -0.12f, 0}, 0.37f, 0.37f, 0.3f, 24, kShade);
    middle.Cylinder({0, 0.14f, 0}, 0.38f, 0.38f, 0.04f, 24, kDeep, false);
    B top("TierHigh", half);
    top.Cylinder({0, 0.18f, 0}, 0.24f, 0.24f, 0.22f, 20, kPaint);
    top.Sphere({0, 0.44f, 0}, {0.07f, 0.06f, 0.07f}, 10, kRed);
    return {bottom.Finish(), middle.Finish(), top.Finish()};
}

MeshList Boat() {
    const Vector3 half = PieceMeshes::HalfSize(17);
    B hull("BoatHull", half);
    // The top measures exceed the bottom ones, so the box widens upwards into a hull. Its top at y
    // -0.03 lies within the thin deck box, which hides the seam.
    hull.TaperedBox({0, -0.14f, 0}, {0.36f, 0.11f, 0.3f}, {0.5f, 0.42f}, kPaint);
    hull.Box({0, -0.02f, 0}, {0.5f, 0.015f, 0.42f}, kDeep);
    B cabin("BoatCabin", half);
    cabin.Box({-0.08f, 0.08f, 0}, {0.2f, 0.09f, 0.2f}, kShade);
    cabin.Box({-0.08f, 0.1f, -0.205f}, {0.12f, 0.04f, 0.005f}, kGlass);
    cabin.Box({-0.08f, 0.18f, 0}, {0.24f, 0.015f, 0.24f}, kDeep);
    B chimney("BoatChimney", half);
    chimney.Cylinder({0.24f, 0.0f, 0.0f}, 0.07f, 0.06f, 0.25f, 12, kPaint);
    chimney.Cylinder({0.24f, 0.19f, 0.0f}, 0.075f, 0.075f, 0.05f, 12, kInk);
    return {hull.Finish(), cabin.Finish(), chimney.Finish()};
}

MeshList Rocket() {
    const Vector3 half = PieceMeshes::HalfSize(18);
    B body("RocketBody", half);
    body.Cylinder({0, -0.48f, 0}, 0.27f, 0.3f, 0.76f, 24, kPaint);
    body.SetPlacement({0, 0.02f, -0.29f}, Quaternion::Euler(-90, 0, 0));
    // The dark disc is the porthole's rim and spans z -0.29 to -0.32. The glass goes on to -0.33
    // with a radius smaller by 0.03, so a ring of the rim stays visible around it.
    body.Cylinder({0, 0, 0}, 0.12f, 0.12f, 0.03f, 16, kInk);
    body.Cylinder({0, 0.02f, 0}, 0.09f, 0.09f, 0.02f, 16, kGlass);
    B nose("RocketNose", half);
    nose.Cylinder({0, 0.28f, 0}, 0.3f, 0.0f, 0.39f, 24, kDeep);
    for (int i = 0; i < 3; ++i) {
        // The fins stand at 90, 210 and 330 degrees. The quarter turn added at the end puts the
        // first one at the back (+z), which keeps the camera side at 270 degrees free for the
        // porthole.
        const float angle = 2.0f * kPi * i / 3.0f + kPi * 0.5f;
        // The angle is negated and turned into degrees because a positive turn about y carries +x
        // towards -z, while the position uses +z for the sine. With the sign flipped, the fin's
        // local +x points straight out from the body.
        nose.SetPlacement({0.22f * std::cos(angle), -0.5f, 0.22f * std::sin(angle)},
                          Quaternion::Euler(0, -angle * 180.0f / kPi, 0));
        nose.TaperedBox({0.12f, 0.05f, 0}, {0.14f, 0.17f, 0.035f}, {0.04f, 0.03f}, kDeep);
    }
    // A placement stays in force until the next one. Without this reset the nozzle would be built
    // around the last fin instead of the rocket's axis.
    nose.SetPlacement({});
    // The nozzle's top at y -0.477 reaches slightly into the body, which starts at -0.48, so no
    // slit opens between them.
    nose.Cylinder({0, -0.667f, 0}, 0.14f, 0.2f, 0.19f, 16, kInk);
    return {body.Finish(), nose.Finish()};
}

Ref<engine::Mesh> Signpost() {
    B b("Signpost", PieceMeshes::HalfSize(21));
    b.Cylinder({0, -0.5f, 0}, 0.045f, 0.04f, 0.9f, 10, kBark);
    b.Box({0, 0.18f, -0.02f}, {0.3f, 0.11f, 0.025f}, kWood);
    b.Box({0.0f, 0.18f, -0.046f}, {0.18f, 0.025f, 0.002f}, kInk);
    // A three-sided cone turned by -90 about z points along +x. It begins at x 0.18, where the ink
    // line ends, and the two together make an arrow.
    b.SetPlacement({0.18f, 0.18f, -0.048f}, Quaternion::Euler(0, 0, -90));
    b.Cylinder({0, 0, 0}, 0.06f, 0.0f, 0.08f, 3, kInk, false);
    return b.Finish();
}

// ---- the giants ----

Vector3 GiantScale() {
    // The parts of kinds 23, 24 and 25 are all divided by kind 23's scale. The three kinds must
    // therefore keep the same local scale, or the other two trees would come out stretched.
    return PieceMeshes::LocalScale(23);
}

Ref<engine::Mesh> Trunk(const char* name, float height) {
    B b(name, PieceMeshes::HalfSize(23), GiantScale());
    // The trunks share their foot at y -1.26, so the height sets where the top ends: 1.2 gives
    // -0.06, and the pine's 0.5 gives -0.76, hidden inside its lowest tier.
    b.Cylinder({0, -1.26f, 0}, 0.16f, 0.11f, height, 14, kBark);
    return b.Finish();
}

Ref<engine::Mesh> Blob(const std::string& name, const Vector3& centre, const Vector3& radii,
                       const Color& colour, int segments = 14) {
    // The sphere's centre is baked into the vertices, so the mesh is in tree coordinates. Its pick
    // box is that of the whole tree, not one fitted to the blob.
    B b(name, PieceMeshes::HalfSize(23), GiantScale());
    b.Sphere(centre, radii, segments, colour);
    return b.Finish();
}

MeshList RoundTree() {
    MeshList parts{Trunk("Trunk", 1.2f)};
    const std::array<Vector3, 5> crowns = {
        Vector3(0, 0.45f, 0), Vector3(-0.3f, 0.15f, -0.1f), Vector3(0.32f, 0.2f, 0.05f),
        Vector3(0.02f, 0.25f, -0.3f), Vector3(0.0f, 0.85f, 0.02f)};
    const std::array<float, 5> sizes = {0.48f, 0.32f, 0.32f, 0.3f, 0.34f};
    const std::array<Color, 5> greens = {kLeaf, kLeafDark, kLeafLight, kLeafLight, kLeaf};
    // Centres, sizes and greens are read by the same index and must keep equal lengths. The trunk
    // is already at index 0, so Crown1 is part 1.
    for (std::size_t i = 0; i < crowns.size(); ++i) {
        parts.push_back(Blob("Crown" + std::to_string(i + 1), crowns[i],
                             Vector3(1, 1, 1) * sizes[i], greens[i]));
    }
    return parts;
}

MeshList Pine() {
    MeshList parts{Trunk("Trunk", 0.5f)};
    const Vector3 half = PieceMeshes::HalfSize(24);
    // Six tiers from the bottom up.
    for (int tier = 0; tier < 6; ++tier) {
        B b("Tier" + std::to_string(tier + 1), half, GiantScale());
        // Tiers rise by 0.33 but are 0.52 tall, so neighbours overlap by 0.19 and no trunk shows
        // between them. The rim shrinks from 0.68 at the bottom to 0.18 at the sixth tier.
        const float y = -0.86f + tier * 0.33f;
        const float radius = 0.68f - tier * 0.1f;
        b.Cylinder({0, y, 0}, radius, 0.06f, 0.52f, 18, tier % 2 == 0 ? kPine : kLeafDark);
        parts.push_back(b.Finish());
    }
    parts.push_back(Blob("Star", {0, 1.17f, 0}, {0.1f, 0.1f, 0.1f}, kYellow, 10));
    // Baubles hang on the tiers' lower rims.
    const std::array<Color, 4> baubles = {kRed, kYellow, kBlue, kBlossomWhite};
    for (int i = 0; i < 11; ++i) {
        // Going through five tiers in turn leaves the small top tier bare. At 86 percent of the
        // rim radius a bauble is partly sunk in the cone. Example: i = 7 gives tier 2, y -0.16,
        // radius 0.48 * 0.86 = 0.413 and colour 3, the white one. The step of 2.4 radians, about
        // 137.5 degrees, keeps baubles of one tier apart.
        const int tier = i % 5;
        const float y = -0.82f + tier * 0.33f;
        const float radius = (0.68f - tier * 0.1f) * 0.86f;
        const float angle = i * 2.4f;
        parts.push_back(Blob("Bauble" + std::to_string(i + 1),
                             {radius * std::cos(angle), y, radius * std::sin(angle)},
                             {0.075f, 0.075f, 0.075f}, baubles[static_cast<std::size_t>(i) % 4],
                             8));
    }
    return parts;
}

MeshList BlossomTree() {
    MeshList parts{Trunk("Trunk", 1.0f)};
    const Vector3 half = PieceMeshes::HalfSize(25);
    // Four branches leaning out of the trunk.
    for (int i = 0; i < 4; ++i) {
        B b("Branch" + std::to_string(i + 1), half, GiantScale());
        const float angle = i * kPi * 0.5f + 0.4f;
        // The axis is horizontal and at right angles to the direction given by the angle, so the
        // branch tips 35 degrees from upright towards (cos, 0, sin). The bases climb by 0.08 from
        // branch to branch.
        b.SetPlacement({0, -0.35f + i * 0.08f, 0},
                       Quaternion::AngleAxis(35.0f, Vector3(std::sin(angle), 0, -std::cos(angle))));
        b.Cylinder({0, 0, 0}, 0.07f, 0.04f, 0.5f, 8, kBark, false);
        parts.push_back(b.Finish());
    }
    // Twenty leaf clusters on a dome, then thirty-three blossoms over them.
    for (int i = 0; i < 20; ++i) {
        // The fraction t runs from 0.025 at the crown's middle to 0.975 at its edge. The squared
        // term keeps the dome flat on top and steep at the rim: height falls from about 0.90 to
        // 0.19 while the reach grows from about 0.13 to 0.54. The square root spreads the clusters
        // evenly over the area, and the golden angle of 2.39996 radians stops them from lining up
        // in rows.
        const float t = (i + 0.5f) / 20.0f;
        const float up = 0.15f + 0.75f * (1.0f - t * t);
        const float around = i * 2.39996f;
        const float reach = 0.5f * std::sqrt(t) + 0.05f;
        const Vector3 at(reach * std::cos(around), up, reach * std::sin(around));
        const Color green = i % 3 == 0 ? kLeafLight : (i % 3 == 1 ? kLeaf : kLeafDark);
        parts.push_back(
            Blob("Leaves" + std::to_string(i + 1), at, Vector3(1, 0.85f, 1) * 0.22f, green, 10));
    }
    for (int i = 0; i < 33; ++i) {
        const float t = (i + 0.5f) / 33.0f;
        // Blossoms follow the same spiral with their own measures: the height falls in a straight
        // line from about 1.08 to 0.07 and the reach ends near 0.73. The added 0.7 radians turns
        // them against the leaf clusters.
        const float up = 0.05f + 1.05f * (1.0f - t);
        const float around = i * 2.39996f + 0.7f;
        const float reach = 0.66f * std::sqrt(t) + 0.08f;
        const Vector3 at(reach * std::cos(around), up, reach * std::sin(around));
        parts.push_back(Blob("Blossom" + std::to_string(i + 1), at, {0.075f, 0.075f, 0.075f},
                             i % 4 == 0 ? kBlossomWhite : kBlossom, 8));
    }
    return parts;
}

// ---- the figures and extras ----

struct FigureLook {
    // MakeKind fills these fields by position, so their order must not change without changing the
    // figures there.
    Color body;
    Color head;
    Color belly;
    enum class Ears { None, Cat, Bear, Bunny, Hair, Beak } ears = Ears::None;
    Color earsColour;
};

Ref<engine::Mesh> Figure(const char* name, const FigureLook& look) {
    // The pick box uses the same numbers as the default case of HalfSize, which sizes the box
    // PickBox makes for a kind without an entry of its own. Keep the two in step.
    B b(name, {0.3f, 0.5f, 0.3f});
    b.Sphere({-0.1f, -0.46f, -0.03f}, {0.08f, 0.045f, 0.1f}, 10, look.head);
    b.Sphere({0.1f, -0.46f, -0.03f}, {0.08f, 0.045f, 0.1f}, 10, look.head);
    b.Sphere({0, -0.24f, 0}, {0.21f, 0.23f, 0.19f}, 18, look.body);
    // The belly reaches z -0.20 and the body only -0.19, so it shows as a patch on the front. Less
    // depth here would make it vanish into the body.
    b.Sphere({0, -0.27f, -0.1f}, {0.14f, 0.15f, 0.1f}, 14, look.belly);
    b.Sphere({-0.21f, -0.2f, 0}, {0.06f, 0.1f, 0.06f}, 10, look.body);
    b.Sphere({0.21f, -0.2f, 0}, {0.06f, 0.1f, 0.06f}, 10, look.body);
    b.Sphere({0, 0.12f, 0}, {0.22f, 0.2f, 0.2f}, 20, look.head);
    // The eyes are centred almost exactly on the head's surface, about z -0.186 at this spot, so
    // half of each bulges out. Moving or resizing the head means moving the eyes and cheeks too.
    b.Sphere({-0.075f, 0.15f, -0.185f}, {0.03f, 0.042f, 0.02f}, 8, kInk);
    b.Sphere({0.075f, 0.15f, -0.185f}, {0.03f, 0.042f, 0.02f}, 8, kInk);
    b.Sphere({-0.13f, 0.07f, -0.165f}, {0.035f, 0.022f, 0.015f}, 8, kBlossom);
    b.Sphere({0.13f, 0.07f, -0.165f}, {0.035f, 0.022f, 0.015f}, 8, kBlossom);
    switch (look.ears) {
        case FigureLook::Ears::None:
            break;
        case FigureLook::Ears::Cat:
            for (float x : {-0.12f, 0.12f}) {
                b.Cylinder({x, 0.24f, 0}, 0.07f, 0.0f, 0.14f, 8, look.earsColour);
            }
            break;
        case FigureLook::Ears::Bear:
            for (float x : {-0.15f, 0.15f}) {
                b.Sphere({x, 0.28f, 0.02f}, {0.07f, 0.07f, 0.04f}, 10, look.earsColour);
            }
            break;
        case FigureLook::Ears::Bunny:
            for (float x : {-0.08f, 0.08f}) {
                b.Sphere({x, 0.38f, 0.02f}, {0.05f, 0.15f, 0.035f}, 10, look.earsColour);
            }
            break;
        case FigureLook::Ears::Hair:
            b.Sphere({0, 0.2f, 0.03f}, {0.225f, 0.14f, 0.19f}, 16, look.earsColour);
            b.Sphere({0, 0.33f, 0.02f}, {0.05f, 0.05f, 0.05f}, 8, look.earsColour);
            break;
        case FigureLook::Ears::Beak:
            // The cone is turned to point at -z, out of the face, and the placement is then reset
            // so that the tuft stands upright on the head. The beak keeps its fixed orange; the
            // look's ears colour goes to the tuft.
            b.SetPlacement({0, 0.08f, -0.19f}, Quaternion::Euler(-90, 0, 0));
            b.Cylinder({0, 0, 0}, 0.05f, 0.0f, 0.09f, 8, kOrange);
            b.SetPlacement({});
            b.Sphere({0, 0.32f, 0}, {0.03f, 0.06f, 0.03f}, 8, look.earsColour);
            break;
    }
    return b.Finish();
}

MeshList Lamp() {
    B post("LampPost", {0.3f, 0.5f, 0.3f});
    post.Cylinder({0, -0.5f, 0}, 0.11f, 0.09f, 0.08f, 14, kLeafDark);
    post.Cylinder({0, -0.42f, 0}, 0.035f, 0.035f, 0.68f, 10, kLeafDark);
    post.Cylinder({0, 0.36f, 0}, 0.16f, 0.03f, 0.1f, 14, kLeafDark);
    B bulb("LampBulb", {0.3f, 0.5f, 0.3f});
    bulb.Sphere({0, 0.0f, 0}, {0.12f, 0.12f, 0.12f}, 16, kYellow);
    return {post.Finish(), bulb.Finish()};
}

MeshList Flag() {
    B pole("FlagPole", {0.3f, 0.5f, 0.3f});
    pole.Cylinder({0, -0.5f, 0}, 0.08f, 0.08f, 0.05f, 12, kMetal);
    pole.Cylinder({0, -0.45f, 0}, 0.025f, 0.025f, 0.9f, 8, kMetal);
    pole.Sphere({0, 0.46f, 0}, {0.045f, 0.045f, 0.045f}, 10, kYellow);
    B cloth("FlagCloth", {0.3f, 0.5f, 0.3f});
    // The cloth spans x 0 to 0.36, with one edge on the pole's axis, so a turn about y swings it
    // round the pole. The yellow patch lies 0.002 in front to avoid flicker and has one side only.
    cloth.Quad({0.18f, 0.0f, 0}, {0.18f, 0, 0}, {0, 0.11f, 0}, kRed);
    cloth.Quad({0.18f, 0.0f, -0.002f}, {0.05f, 0, 0}, {0, 0.05f, 0}, kYellow, false);
    return {pole.Finish(), cloth.Finish()};
}

MeshList Balloon() {
    B envelope("BalloonEnvelope", {0.5f, 0.8f, 0.5f});
    const std::array<Color, 8> stripes = {kRed, kYellow, kBlue, kYellow,
                                          kRed, kYellow, kBlue, kYellow};
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        envelope.SphereSector({0, 0.25f, 0}, {0.45f, 0.52f, 0.45f}, 4, 2.0f * kPi * i / 8,
                              2.0f * kPi * (i + 1) / 8, stripes[i]);
    }
    // The skirt's top radius of 0.2 at y -0.18 is inside the envelope, which is about 0.25 wide
    // there, so the join is hidden and no caps are needed.
    envelope.Cylinder({0, -0.32f, 0}, 0.12f, 0.2f, 0.14f, 12, kRed, false);
    B basket("BalloonBasket", {0.5f, 0.8f, 0.5f});
    basket.TaperedBox({0, -0.62f, 0}, {0.14f, 0.1f, 0.14f}, {0.17f, 0.17f}, kWood);
    for (float x : {-0.12f, 0.12f}) {
        for (float z : {-0.12f, 0.12f}) {
            basket.Box({x, -0.43f, z}, {0.008f, 0.1f, 0.008f}, kBark);
        }
    }
    return {envelope.Finish(), basket.Finish()};
}

// ---- the tables by kind ----

struct KindMeshes {
    // The parts are what PartTakesPalette indexes and ControllerOrder lists. The fixed meshes take
    // no part in either.
    MeshList parts;
    MeshList fixed;
};

// A known kind fills exactly one of the two lists, while an unknown one gives both empty, so
// callers must not assume a first mesh. Adding a mesh to a kind that ControllerOrder lists shifts
// the slots after it.
KindMeshes MakeKind(int kind) {
    using Ears = FigureLook::Ears;
    switch (kind) {
        case 0:
            return {{BoxPiece(0, "Block")}, {}};
        case 1:
            return {{BoxPiece(1, "Tile")}, {}};
        case 2:
            return {Castle(), {}};
        case 3:
            return {{Column()}, {}};
        case 6:
            return {Tower(), {}};
        case 7:
            return {{Carousel()}, {}};
        case 8:
            return {Car(), {}};
        case 9:
            return {{Ground()}, {}};
        case 10:
            return {Bands(), {}};
        case 11:
            return {{BoxPiece(11, "HalfBlock")}, {}};
        case 12:
            return {{Bridge()}, {}};
        case 13:
            return {{House()}, {}};
        case 14:
            return {Slab(), {}};
        case 15:
            return {{Plate()}, {}};
        case 16:
            return {Cake(), {}};
        case 17:
            return {Boat(), {}};
        case 18:
            return {Rocket(), {}};
        case 19:
            return {{}, Lamp()};
        case 20:
            return {{}, {Figure("Kid", {kRed, kSkin, kYellow, Ears::Hair, kBark})}};
        case 21:
            return {{Signpost()}, {}};
        case 22:
            return {{}, {Figure("Chick", {kYellow, kYellow, kBlossomWhite, Ears::Beak, kOrange})}};
        case 23:
            return {RoundTree(), {}};
        case 24:
            return {Pine(), {}};
        case 25:
            return {BlossomTree(), {}};
        case 26:
            return {{FaceTile()}, {}};
        case 27:
            return {{Plinth()}, {}};
        case 28:
            return {{Ball()}, {}};
        case 30:
            return {{}, Flag()};
        case 31:
            return {{}, {Figure("Cat", {kOrange, kOrange, kBlossomWhite, Ears::Cat, kOrange})}};
        case 32:
            return {{}, {Figure("Bear", {kWood, kWood, kSkin, Ears::Bear, kBark})}};
        case 33:
            return {{}, {Figure("Penguin", {kInk, kInk, kBlossomWhite, Ears::Beak, kInk})}};
        case 34:
            return {{},
                    {Figure("Bunny",
                            {kBlossomWhite, kBlossomWhite, kBlossom, Ears::Bunny, kBlossomWhite})}};
        case PieceKinds::kFreePieceKind:
            return {{}, Balloon()};
        default:
            return {};
    }
}

const KindMeshes& MeshesOf(int kind) {
    // Meshes are built on the first request for a kind, and an empty result is kept too. A
    // std::map does not move its entries on insertion, so references handed out earlier stay valid
    // as more kinds are added. There is no lock, so calls are expected from one thread at a time.
    static std::map<int, KindMeshes> cache;
    auto found = cache.find(kind);
    if (found == cache.end()) {
        found = cache.emplace(kind, MakeKind(kind)).first;
    }
    return found->second;
}

}  // namespace

Vector3 PieceMeshes::HalfSize(int kind) {
    // The kinds the attach measures take the attach's own sizes.
    const Vector3 table = AttachRules::OwnHalfSize(kind);
    if (table != Vector3::zero()) {
        return table;
    }
    switch (kind) {
        case 21:
            return {0.35f, 0.5f, 0.2f};
        case PieceKinds::kFreePieceKind:
            return {0.5f, 0.8f, 0.5f};
        default:
            // Figures and the small extras stand on the face they were put on.
            return {0.3f, 0.5f, 0.3f};
    }
}

Vector3 PieceMeshes::LocalScale(int kind) {
    return AttachRules::LocalScaleOf(kind);
}

Vector3 PieceMeshes::MeshHalfSize(int kind) {
    const Vector3 half = HalfSize(kind);
    const Vector3 scale = LocalScale(kind);
    // The transform multiplies the scale back in, so a half size of 0.5 under a scale of 2 is
    // stored as 0.25. No component of the scale may be zero.
    return {half.x / scale.x, half.y / scale.y, half.z / scale.z};
}

const MeshList& PieceMeshes::PartMeshes(int kind) {
    return MeshesOf(kind).parts;
}

const MeshList& PieceMeshes::FixedMeshes(int kind) {
    return MeshesOf(kind).fixed;
}

// A kind that PieceKinds does not know takes no palette colour. For Grandchild the tinted parts
// are the first colourPartCount() of the list, so they must come before the parts with fixed
// colours. The index is expected to be zero or more.
bool PieceMeshes::PartTakesPalette(int kind, int index) {
    const PieceKind* info = PieceKinds::Find(kind);
    if (!info) {
        return false;
    }
    switch (info->colourPart) {
        case ColourPart::None:
            return false;
        case ColourPart::Own:
        case ColourPart::Child:
            return index == 0;
        case ColourPart::Grandchild:
            return index < info->colourPartCount();
    }
    return false;
}

Ref<engine::Mesh> PieceMeshes::StartPieceMesh() {
    static Ref<engine::Mesh> mesh;
    if (!mesh) {
        // The mesh is copied because the next steps rename it and rewrite its uvs; doing that to
        // the cached one would change every kind-0 block. Kind 0 must have a part, since front()
        // on an empty list is undefined.
        mesh = engine::New<engine::Mesh>(*PartMeshes(0).front());
        mesh->name = "StartBlock";
        std::vector<engine::Vector2> uvs = mesh->uv();
        for (engine::Vector2& uv : uvs) {
            // The faces' 0 to 1 uvs are moved into cell 0 of the face texture. This happens once,
            // when the static mesh is first made; repeating it would map uvs that are already
            // mapped.
            uv = PieceFaceTexture::MapIntoCell(uv, 0);
        }
        mesh->SetUV(std::move(uvs));
    }
    return mesh;
}

Ref<engine::Mesh> PieceMeshes::PickBox(int kind) {
    static std::map<int, Ref<engine::Mesh>> cache;
    // The lookup inserts an empty slot for a new kind, and the reference lets the mesh be stored
    // straight into it, so later calls share the same one.
    Ref<engine::Mesh>& slot = cache[kind];
    if (!slot) {
        slot = PieceMeshBuilder::PickBox("PickBox", HalfSize(kind), LocalScale(kind));
    }
    return slot;
}

std::vector<PieceMeshes::ControllerSlot> PieceMeshes::ControllerOrder() {
    // A slot's position in this list is its meaning, so kinds must not be reordered. The first run
    // of kinds fills slots 0 to 31, kind 21 lands on 45, and the three trees take 52 to 134 with
    // 6, 19 and 58 parts.
    std::vector<ControllerSlot> slots;
    auto add = [&](int kind) {
        const MeshList& parts = PartMeshes(kind);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            slots.push_back({kind, static_cast<int>(i), parts[i]});
        }
    };
    // Placeholders hold positions open so that later slots keep their numbers. They carry kind -1
    // and no mesh, which readers of the list must check before using a slot.
    auto unused = [&](int count) {
        for (int i = 0; i < count; ++i) {
            slots.push_back({-1, i, nullptr});
        }
    };
    for (int kind : {0, 28, 1, 2, 3, 27, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 26}) {
        add(kind);
    }
    unused(13);
    add(21);
    unused(6);
    for (int kind : {23, 24, 25}) {
        add(kind);
    }
    return slots;
}

}  // namespace blockbox
