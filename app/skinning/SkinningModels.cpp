/*
 * Builds two test models in code, a striped bar and a voxel creature, each with a mesh and a
 * separate tree of rig nodes. QuadMesh collects coloured quads for both; the creature's quads come
 * from a voxel grid, of which only the outer faces are kept. Mesh and rig are placed from the same
 * position and in the same units, so the nodes lie inside the shape they are meant to move.
 * Nothing here binds the two together: the caller gets the model and the rig's root in a
 * SkinningModel.
 */
#include "app/skinning/SkinningModels.h"

#include <array>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace blockbox {

using namespace engine;

namespace {

// Edge of one voxel in world units; the creature's grid of 6 by 10 by 15 spans 1.2 by 2 by 3.
constexpr float kVoxel = 0.2f;

// Gathers quads with one colour each into a flat-shaded mesh.
class QuadMesh {
public:
    // Corners must come clockwise as seen from outside, since their order decides which way the
    // quad faces. Each quad adds its own four vertices even where corners coincide, which keeps
    // normals flat and colours from blending.
    void AddQuad(const std::array<Vector3, 4>& corners, const Color& colour) {
        const int base = static_cast<int>(vertices_.size());
        for (const Vector3& c : corners) {
            vertices_.push_back(c);
            colours_.push_back(colour);
        }
        // Splits the quad along its first diagonal: the second quad has base 4 and gives 4, 5, 6
        // and 4, 6, 7.
        triangles_.insert(triangles_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Ref<Mesh> Build(const std::string& name) const {
        auto mesh = New<Mesh>();
        mesh->name = name;
        mesh->SetVertices(vertices_);
        mesh->SetColors(colours_);
        mesh->SetTriangles(triangles_);
        // Normals are worked out from the triangles, so this has to follow SetTriangles.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<Vector3> vertices_;
    std::vector<Color> colours_;
    std::vector<int> triangles_;
};

Ref<GameObject> MakeNode(const std::string& name, const Ref<GameObject>& parent,
                         const Vector3& worldPosition) {
    Ref<GameObject> node = GameObject::Create(name);
    if (parent) {
        node->transform()->SetParent(parent->transform(), false);
    }
    // The world position is set after parenting, so callers can give every node in world terms
    // however deep it hangs. A null parent leaves the node as a root.
    node->transform()->SetPosition(worldPosition);
    return node;
}

Ref<GameObject> MakeMeshObject(const std::string& name, const Ref<GameObject>& model,
                               const Ref<Mesh>& mesh, const Ref<Material>& material) {
    Ref<GameObject> holder = GameObject::Create(name);
    // The holder stays at the model's origin, so mesh coordinates are relative to the model's
    // position.
    holder->transform()->SetParent(model->transform(), false);
    holder->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    holder->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return holder;
}

// ---- bar ----------------------------------------------------------------------------

Ref<Mesh> BarMesh() {
    const float half = 0.2f;
    const float rowHeight = SkinningModels::barHeight / SkinningModels::barRows;
    // Corners of the square in order around the bar, seen from above: clockwise faces out.
    const Vector3 ring[4] = {
        {-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    QuadMesh quads;
    // The sides have vertices only at row edges, so the number of rows decides how smoothly the
    // bar can bend.
    for (int row = 0; row < SkinningModels::barRows; ++row) {
        const Vector3 low(0, row * rowHeight, 0);
        const Vector3 high(0, (row + 1) * rowHeight, 0);
        const Color colour = row % 2 == 0 ? Color(0.20f, 0.62f, 0.95f) : Color(0.98f, 0.80f, 0.18f);
        for (int side = 0; side < 4; ++side) {
            const Vector3& a = ring[side];
            // The last side wraps round to corner 0 and closes the ring.
            const Vector3& b = ring[(side + 1) % 4];
            quads.AddQuad({b + low, b + high, a + high, a + low}, colour);
        }
    }
    const Vector3 top(0, SkinningModels::barHeight, 0);
    quads.AddQuad({ring[0] + top, ring[1] + top, ring[2] + top, ring[3] + top},
                  Color(0.98f, 0.80f, 0.18f));
    // The ring runs clockwise seen from above, which suits the top; the underside needs it
    // reversed to face down.
    quads.AddQuad({ring[3], ring[2], ring[1], ring[0]}, Color(0.20f, 0.62f, 0.95f));
    return quads.Build("Bar");
}

// ---- voxel creature -----------------------------------------------------------------

constexpr int kSizeX = 6, kSizeY = 10, kSizeZ = 15;
// Added to z when filling, so parts can be written from -3 up: the tail's -3 lands in cell 0 and
// the front of the head, 11, in cell 14.
constexpr int kOffsetZ = 3;  // the tail reaches behind the body

// `at` does not check its indices and must stay inside the grid, while `get` answers 0 for
// anything outside. That lets the mesh builder ask for neighbours beyond the border and treat them
// as empty.
struct VoxelGrid {
    std::array<int, kSizeX * kSizeY * kSizeZ> cells{};  // 0 empty, else a colour number
    // x runs fastest, then y, then z: cell (1, 2, 3) is (3 * 10 + 2) * 6 + 1 = 193.
    int& at(int x, int y, int z) { return cells[(z * kSizeY + y) * kSizeX + x]; }
    int get(int x, int y, int z) const {
        if (x < 0 || y < 0 || z < 0 || x >= kSizeX || y >= kSizeY || z >= kSizeZ) {
            return 0;
        }
        return cells[(z * kSizeY + y) * kSizeX + x];
    }
    // The upper limits are left out, so 0 to 6 fills cells 0 to 5. A later fill replaces the
    // colour of an earlier one.
    void Fill(int x0, int x1, int y0, int y1, int z0, int z1, int colour) {
        for (int z = z0; z < z1; ++z) {
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    at(x, y, z + kOffsetZ) = colour;
                }
            }
        }
    }
};

// Indexed by the colour number in a cell, so the order must match the enum in CreatureVoxels.
// Entry 0 only fills the place of the empty cell and is not drawn.
const Color kCreatureColours[] = {Color(0, 0, 0),
                                  Color(0.98f, 0.55f, 0.15f),
                                  Color(1.0f, 0.75f, 0.35f),
                                  Color(0.85f, 0.40f, 0.10f),
                                  Color(0.12f, 0.12f, 0.16f),
                                  Color(1.0f, 0.93f, 0.80f)};

// The order of the fills matters where parts overlap: the belly recolours part of the body's
// lowest layer, and the eyes recolour two cells in the head's front layer.
VoxelGrid CreatureVoxels() {
    enum { kBody = 1, kHead = 2, kLeg = 3, kEye = 4, kBelly = 5 };
    VoxelGrid grid;
    grid.Fill(0, 6, 3, 6, 0, 9, kBody);
    grid.Fill(1, 5, 3, 4, 1, 8, kBelly);
    // Four legs, each 2 by 2 cells, fill y 0 to 2 and meet the body's underside at y 3.
    for (int x0 : {0, 4}) {
        for (int z0 : {1, 6}) {
            grid.Fill(x0, x0 + 2, 0, 3, z0, z0 + 2, kLeg);
        }
    }
    grid.Fill(1, 5, 5, 9, 8, 12, kHead);
    grid.Fill(1, 2, 7, 8, 11, 12, kEye);
    grid.Fill(4, 5, 7, 8, 11, 12, kEye);
    grid.Fill(2, 4, 4, 5, -3, 0, kLeg);
    return grid;
}

Ref<Mesh> CreatureMesh() {
    const VoxelGrid grid = CreatureVoxels();
    // Each face: the neighbour it looks at and its corners in the voxel's unit cube,
    // clockwise seen from outside.
    struct Face {
        int dx, dy, dz;
        std::array<Vector3, 4> corners;
    };
    static const Face faces[6] = {
        {1, 0, 0, {Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(1, 1, 1), Vector3(1, 0, 1)}},
        {-1, 0, 0, {Vector3(0, 0, 1), Vector3(0, 1, 1), Vector3(0, 1, 0), Vector3(0, 0, 0)}},
        {0, 1, 0, {Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 0)}},
        {0, -1, 0, {Vector3(0, 0, 1), Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1)}},
        {0, 0, 1, {Vector3(1, 0, 1), Vector3(1, 1, 1), Vector3(0, 1, 1), Vector3(0, 0, 1)}},
        {0, 0, -1, {Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0)}},
    };
    QuadMesh quads;
    // Centres the creature across x and takes the z offset back out, so z 0 of the fills lies at
    // the model's origin. The first cell's low corner comes to (-3, 0, -3) * 0.2 = (-0.6, 0,
    // -0.6).
    const Vector3 origin(-kSizeX * 0.5f, 0, -kOffsetZ);
    for (int z = 0; z < kSizeZ; ++z) {
        for (int y = 0; y < kSizeY; ++y) {
            for (int x = 0; x < kSizeX; ++x) {
                const int colour = grid.get(x, y, z);
                if (colour == 0) {
                    continue;
                }
                for (const Face& face : faces) {
                    // A face against a filled neighbour can't be seen, so only faces that look at
                    // an empty cell become quads.
                    if (grid.get(x + face.dx, y + face.dy, z + face.dz) != 0) {
                        continue;
                    }
                    std::array<Vector3, 4> corners;
                    for (int c = 0; c < 4; ++c) {
                        corners[c] = (origin + Vector3(x, y, z) + face.corners[c]) * kVoxel;
                    }
                    quads.AddQuad(corners, kCreatureColours[colour]);
                }
            }
        }
    }
    return quads.Build("VoxelCreature");
}

// A rig position given in voxel units, centred like the mesh.
Vector3 VoxelPoint(float x, float y, float z) {
    // z needs no offset here because rig points use the same z as the fills: (3, 4.5, 2) becomes
    // (0, 0.9, 0.4).
    return Vector3(x - kSizeX * 0.5f, y, z) * kVoxel;
}

}  // namespace

SkinningModel SkinningModels::MakeBar(const Vector3& position, const Ref<Material>& material) {
    SkinningModel bar;
    bar.model = GameObject::Create("Bar");
    bar.model->transform()->SetPosition(position);
    MakeMeshObject("BarMesh", bar.model, BarMesh(), material);
    // The rig is a root of its own, not a child of the model, so moving the model later does not
    // carry it along.
    bar.rig = MakeNode("Base", nullptr, position);
    // Base, middle and tip form a chain, so turning the middle node swings the tip with it.
    Ref<GameObject> middle =
        MakeNode(barMiddleName, bar.rig, position + Vector3(0, barHeight / 2, 0));
    MakeNode("Tip", middle, position + Vector3(0, barHeight, 0));
    return bar;
}

SkinningModel SkinningModels::MakeVoxelCreature(const Vector3& position,
                                                const Ref<Material>& material) {
    SkinningModel creature;
    creature.model = GameObject::Create("Creature");
    creature.model->transform()->SetPosition(position);
    MakeMeshObject("CreatureBody", creature.model, CreatureMesh(), material);
    auto at = [&position](float x, float y, float z) { return position + VoxelPoint(x, y, z); };
    // Sits at half the body's height (3 to 6) and above the back legs' centre at z 2; the chest
    // does the same over the front legs at z 7.
    creature.rig = MakeNode("Hips", nullptr, at(3, 4.5f, 2));
    Ref<GameObject> chest = MakeNode("Chest", creature.rig, at(3, 4.5f, 7));
    Ref<GameObject> head = MakeNode("Head", chest, at(3, 6.5f, 9.5f));
    MakeNode("HeadTop", head, at(3, 8.5f, 11.5f));
    struct Leg {
        const char* name;
        const char* foot;
        float x, z;
        bool front;
    };
    // x 1 and 5 are the middles of the leg blocks 0 to 2 and 4 to 6, and z 2 and 7 the middles of
    // 1 to 3 and 6 to 8.
    const Leg legs[] = {{"LegFL", "FootFL", 1, 7, true},
                        {"LegFR", "FootFR", 5, 7, true},
                        {"LegBL", "FootBL", 1, 2, false},
                        {"LegBR", "FootBR", 5, 2, false}};
    for (const Leg& leg : legs) {
        // Front legs hang from the chest and back legs from the hips, so bending the chest moves
        // only the front pair. The joint is at y 3, where leg meets body.
        Ref<GameObject> top =
            MakeNode(leg.name, leg.front ? chest : creature.rig, at(leg.x, 3, leg.z));
        MakeNode(leg.foot, top, at(leg.x, 0.5f, leg.z));
    }
    // Starts where the tail leaves the body; the tip at z -2.5 is the middle of the last tail
    // voxel, -3 to -2.
    Ref<GameObject> tail = MakeNode("Tail", creature.rig, at(3, 4.5f, 0));
    MakeNode("TailTip", tail, at(3, 4.5f, -2.5f));
    return creature;
}

}  // namespace blockbox
