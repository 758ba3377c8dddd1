// A bar bent at its middle by turning its upper bone.
#include <cstdint>
#include <cstring>

#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

struct Rig {
    Ref<GameObject> root;
    Ref<Transform> lower;
    Ref<Transform> upper;
    Ref<SkinnedMeshRenderer> renderer;
};

// A 0.4 wide, 2 high bar standing on the origin, facing the camera: rows at y = 0, 0.5,
// 1, 1.5, 2. Rows below 1 follow the lower bone, above it the upper bone (at y = 1), the
// middle row half each.
Rig MakeBar(Vector3 rootScale = Vector3::one()) {
    Rig rig;
    rig.root = GameObject::Create("Creature");
    rig.root->transform()->SetLocalScale(rootScale);
    auto lower = GameObject::Create("Lower");
    lower->transform()->SetParent(rig.root->transform(), false);
    auto upper = GameObject::Create("Upper");
    upper->transform()->SetParent(lower->transform(), false);
    upper->transform()->SetLocalPosition(Vector3(0, 1, 0));
    rig.lower = lower->transform();
    rig.upper = upper->transform();

    auto mesh = New<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    std::vector<int> triangles;
    for (int row = 0; row <= 4; ++row) {
        const float y = row * 0.5f;
        for (float x : {-0.2f, 0.2f}) {
            vertices.emplace_back(x, y, 0.0f);
            BoneWeight w;
            w.boneIndex0 = 0;
            w.boneIndex1 = 1;
            w.weight1 = row < 2 ? 0.0f : row == 2 ? 0.5f : 1.0f;
            w.weight0 = 1.0f - w.weight1;
            weights.push_back(w);
        }
        if (row > 0) {
            const int a = (row - 1) * 2;
            // Clockwise seen from -z.
            triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetBoneWeights(weights);
    // Bind poses map the mesh (in the renderer's space) into each bone's space.
    const Matrix4x4 meshToWorld = rig.root->transform()->localToWorldMatrix();
    mesh->SetBindposes({rig.lower->worldToLocalMatrix() * meshToWorld,
                        rig.upper->worldToLocalMatrix() * meshToWorld});

    rig.renderer = rig.root->AddComponent<SkinnedMeshRenderer>();
    rig.renderer->SetSharedMesh(mesh);
    rig.renderer->bones = {rig.lower, rig.upper};
    rig.renderer->rootBone = rig.lower;
    rig.renderer->SetLocalBounds(Bounds(Vector3(0, 1, 0), Vector3(6, 6, 6)));
    auto material = New<Material>(Shader::Find("Unlit/Color"));
    material->SetColor(Color::white());
    rig.renderer->SetSharedMaterial(material);
    return rig;
}

// `count` bones side by side under the root, each with the bind pose of where it stands.
void AddLooseBones(const Ref<GameObject>& root, int count, std::vector<Ref<Transform>>& bones,
                   std::vector<Matrix4x4>& bindposes) {
    for (int b = 0; b < count; ++b) {
        auto bone = GameObject::Create("Bone" + std::to_string(b));
        bone->transform()->SetParent(root->transform(), false);
        bones.push_back(bone->transform());
        bindposes.push_back(bone->transform()->worldToLocalMatrix() *
                            root->transform()->localToWorldMatrix());
    }
}

}  // namespace

class SkinnedMeshTest : public RenderTest {};

TEST_F(SkinnedMeshTest, TurningTheUpperBoneBendsTheBar) {
    auto camera = MakeOrthoCamera(2.0f);  // 30 pixels per unit, origin at (80, 60)
    camera->transform()->SetPosition(Vector3(0, 1, -10));
    Rig rig = MakeBar();

    auto straight = RenderAndCapture();
    const Vector3 topStraight = camera->WorldToScreenPoint(Vector3(0, 1.9f, 0));
    EXPECT_EQ(PixelAt(straight, int(topStraight.x), int(topStraight.y)),
              Color32(255, 255, 255, 255));

    // Turn the upper bone a quarter: its part of the bar now lies along x.
    rig.upper->SetLocalRotation(Quaternion::Euler(0, 0, -90));
    const Vector3 tipDirection = rig.upper->rotation() * Vector3::up();
    const Vector3 tip = Vector3(0, 1, 0) + tipDirection * 0.9f;
    auto bent = RenderAndCapture();
    const Vector3 tipOnScreen = camera->WorldToScreenPoint(tip);
    EXPECT_EQ(PixelAt(bent, int(tipOnScreen.x), int(tipOnScreen.y)), Color32(255, 255, 255, 255));
    EXPECT_EQ(PixelAt(bent, int(topStraight.x), int(topStraight.y)), Color32(0, 0, 0, 255));
    // The lower half did not move.
    const Vector3 foot = camera->WorldToScreenPoint(Vector3(0, 0.3f, 0));
    EXPECT_EQ(PixelAt(bent, int(foot.x), int(foot.y)), Color32(255, 255, 255, 255));

    // The baked pose agrees: the top corners went round the joint, the middle row
    // went half way (linear blend of the two bones), the bottom stayed.
    auto baked = New<Mesh>();
    rig.renderer->BakeMesh(baked);
    ASSERT_EQ(baked->vertexCount(), 10);
    const Matrix4x4 upperMove =
        rig.upper->localToWorldMatrix() * rig.renderer->sharedMesh()->bindposes()[1];
    for (int i : {8, 9}) {
        const Vector3 expected =
            upperMove.MultiplyPoint3x4(rig.renderer->sharedMesh()->vertices()[i]);
        EXPECT_TRUE(baked->vertices()[i] == expected) << i;
    }
    const Vector3 middle = rig.renderer->sharedMesh()->vertices()[5];
    EXPECT_TRUE(baked->vertices()[5] == (middle + upperMove.MultiplyPoint3x4(middle)) * 0.5f);
    EXPECT_TRUE(baked->vertices()[0] == rig.renderer->sharedMesh()->vertices()[0]);
    EXPECT_TRUE(baked->boneWeights().empty());
}

TEST_F(SkinnedMeshTest, BakeMeshCarriesTheRenderersScale) {
    Rig rig = MakeBar(Vector3(2, 2, 2));
    rig.root->transform()->SetPosition(Vector3(5, 0, 0));
    rig.root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto baked = New<Mesh>();
    baked->name = "Baked";
    rig.renderer->BakeMesh(baked);
    EXPECT_EQ(baked->name, "Baked");
    const auto& source = rig.renderer->sharedMesh()->vertices();
    for (int i = 0; i < baked->vertexCount(); ++i) {
        EXPECT_TRUE(baked->vertices()[i] == source[i] * 2.0f) << i;
    }
    EXPECT_TRUE(baked->bounds().size() == Vector3(0.8f, 4.0f, 0.0f));
}

TEST_F(SkinnedMeshTest, FourWeightsBlendFourBones) {
    auto root = GameObject::Create("Creature");
    std::vector<Ref<Transform>> bones;
    std::vector<Matrix4x4> bindposes;
    AddLooseBones(root, 4, bones, bindposes);
    auto mesh = New<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 2, 1});
    BoneWeight spread;
    spread.boneIndex0 = 0, spread.boneIndex1 = 1, spread.boneIndex2 = 2, spread.boneIndex3 = 3;
    spread.weight0 = 0.1f, spread.weight1 = 0.2f, spread.weight2 = 0.3f, spread.weight3 = 0.4f;
    BoneWeight last;
    last.boneIndex0 = 3;
    last.weight0 = 1.0f;
    mesh->SetBoneWeights({spread, spread, last});
    mesh->SetBindposes(bindposes);
    auto renderer = root->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->bones = bones;

    const Vector3 moves[4] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {4, 0, 0}};
    for (int b = 0; b < 4; ++b) {
        bones[b]->SetLocalPosition(moves[b]);
    }
    // The fourth bone also turns a quarter about z: (1, 0, 0) goes to (0, 1, 0).
    bones[3]->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto baked = New<Mesh>();
    renderer->BakeMesh(baked);
    ASSERT_EQ(baked->vertexCount(), 3);
    const Vector3 blendedMove =
        moves[0] * 0.1f + moves[1] * 0.2f + moves[2] * 0.3f + moves[3] * 0.4f;
    EXPECT_TRUE(baked->vertices()[0] == blendedMove);
    // Three bones carry (1, 0, 0) along; the turned one takes it to (0, 1, 0).
    EXPECT_TRUE(baked->vertices()[1] ==
                blendedMove + Vector3(1, 0, 0) * 0.6f + Vector3(0, 1, 0) * 0.4f);
    EXPECT_TRUE(baked->vertices()[2] == Vector3(4, 0, 0) + Vector3(-1, 0, 0));
}

// Every pose is drawn: after the first upload only positions and normals are sent again.
TEST_F(SkinnedMeshTest, EachNewPoseIsDrawn) {
    auto camera = MakeOrthoCamera(2.0f);
    camera->transform()->SetPosition(Vector3(0, 1, -10));
    Rig rig = MakeBar();
    const Vector3 top = camera->WorldToScreenPoint(Vector3(0, 1.9f, 0));
    const Color32 white(255, 255, 255, 255), black(0, 0, 0, 255);
    // Straight, bent, straight again, bent again.
    const float angles[] = {0.0f, -90.0f, 0.0f, 90.0f};
    for (float angle : angles) {
        rig.upper->SetLocalRotation(Quaternion::Euler(0, 0, angle));
        auto image = RenderAndCapture();
        EXPECT_EQ(PixelAt(image, int(top.x), int(top.y)), angle == 0.0f ? white : black)
            << "angle " << angle;
    }
}

// A vertex of weight 1 on one bone and 0 on the rest takes a shortcut past the blend; it
// must land bit for bit where the blend puts it. Normals are made unit four at a time with
// a one-by-one tail: both give the same bits.
TEST_F(SkinnedMeshTest, ShortcutsGiveTheBlendsBits) {
    auto root = GameObject::Create("Creature");
    std::vector<Ref<Transform>> bones;
    std::vector<Matrix4x4> bindposes;
    AddLooseBones(root, 2, bones, bindposes);
    const Vector3 p(0.3f, -0.7f, 1.1f);
    const Vector3 n = Vector3(0.2f, -0.9f, 0.4f).normalized();
    auto mesh = New<Mesh>();
    // 0 and 5: bone 1 alone (the shortcut); 1 and 6: bone 0 at 0, bone 1 at 1 (the blend);
    // 0 and 1 in the group of four, 5 and 6 in the tail.
    mesh->SetVertices({p, p, p, p, p, p, p});
    mesh->SetNormals({n, n, n, n, n, n, n});
    mesh->SetTriangles({0, 1, 2, 4, 5, 6});
    BoneWeight alone;
    alone.boneIndex0 = 1;
    alone.weight0 = 1.0f;
    BoneWeight blended;
    blended.boneIndex0 = 0;
    blended.boneIndex1 = 1;
    blended.weight1 = 1.0f;
    BoneWeight half;
    half.boneIndex1 = 1;
    half.weight0 = 0.5f;
    half.weight1 = 0.5f;
    mesh->SetBoneWeights({alone, blended, half, half, half, alone, blended});
    mesh->SetBindposes(bindposes);
    auto renderer = root->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->bones = bones;
    // A turn whose matrix holds negative zeros, and a move.
    bones[1]->SetLocalRotation(Quaternion::Euler(0, 180, 90));
    bones[1]->SetLocalPosition(Vector3(-0.0f, 2.5f, 0.25f));
    auto baked = New<Mesh>();
    renderer->BakeMesh(baked);
    auto bits = [](const Vector3& v) {
        std::uint32_t out[3];
        std::memcpy(out, &v, sizeof out);
        return std::vector<std::uint32_t>(out, out + 3);
    };
    const auto& v = baked->vertices();
    const auto& normals = baked->normals();
    for (int i : {0, 5, 6}) {
        EXPECT_EQ(bits(v[i]), bits(v[1])) << "vertex " << i;
        EXPECT_EQ(bits(normals[i]), bits(normals[1])) << "normal " << i;
    }
    EXPECT_FLOAT_EQ(normals[1].magnitude(), 1.0f);
}
