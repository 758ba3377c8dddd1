// The skinned renderer's fast loop (zero weights left out, shared weight sets blended once,
// four vertices at a time, the box folded on the way, large meshes in ranges) against the
// linear blend as plainly stated, on meshes with awkward weights: bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

std::uint32_t Bits(float v) {
    std::uint32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// Equal to the bit; any NaN matches any NaN (their payloads follow operand order).
bool Same(float a, float b) {
    return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b));
}

bool Same(const Vector3& a, const Vector3& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

// The rule: the four weights in order from zero, a weight on a missing bone counted as bone
// 0 at 0; divided by the weights' sum unless it is 1; the renderer's matrix for a sum not
// above 0. The normal is made unit by one over its length, or zero below 1e-5 long.
void SkinPlainly(const Mesh& mesh, const std::vector<Matrix4x4>& boneMatrices, const Matrix4x4& own,
                 std::vector<Vector3>& positions, std::vector<Vector3>& normals) {
    const std::size_t count = mesh.vertices().size();
    positions.resize(count);
    normals.resize(mesh.normals().size());
    for (std::size_t i = 0; i < count; ++i) {
        const BoneWeight& w = mesh.boneWeights()[i];
        const int indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float given[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        const Matrix4x4* m[4];
        float a[4];
        for (int k = 0; k < 4; ++k) {
            const bool valid = indices[k] >= 0 && indices[k] < int(boneMatrices.size());
            m[k] = &boneMatrices[valid ? indices[k] : 0];
            a[k] = valid ? given[k] : 0.0f;
        }
        Matrix4x4 r;
        for (int e = 0; e < 16; ++e) {
            r.m[e] = 0.0f + m[0]->m[e] * a[0] + m[1]->m[e] * a[1] + m[2]->m[e] * a[2] +
                     m[3]->m[e] * a[3];
        }
        const float total = 0.0f + a[0] + a[1] + a[2] + a[3];
        if (total <= 0.0f) {
            r = own;
        } else if (total != 1.0f) {
            const float scale = 1.0f / total;
            for (float& e : r.m) {
                e *= scale;
            }
        }
        const Vector3 p = mesh.vertices()[i];
        positions[i] = {r.m[0] * p.x + r.m[4] * p.y + r.m[8] * p.z + r.m[12],
                        r.m[1] * p.x + r.m[5] * p.y + r.m[9] * p.z + r.m[13],
                        r.m[2] * p.x + r.m[6] * p.y + r.m[10] * p.z + r.m[14]};
        if (normals.empty()) {
            continue;
        }
        const Vector3 n = mesh.normals()[i];
        const Vector3 v(r.m[0] * n.x + r.m[4] * n.y + r.m[8] * n.z,
                        r.m[1] * n.x + r.m[5] * n.y + r.m[9] * n.z,
                        r.m[2] * n.x + r.m[6] * n.y + r.m[10] * n.z);
        const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
        if (!(squared > 1e-5f * 1e-5f)) {
            normals[i] = Vector3::zero();
        } else {
            const float inverse = 1.0f / std::sqrt(squared);
            normals[i] = Vector3(v.x * inverse, v.y * inverse, v.z * inverse);
        }
    }
}

// Weight sets that test the shortcuts: one bone alone, zeros in between and in front,
// sums other than 1, sums of 0 and below, bones that do not exist.
BoneWeight Pattern(int which, int bones) {
    BoneWeight w;
    auto set = [&w](int slot, int bone, float amount) {
        int* index[4] = {&w.boneIndex0, &w.boneIndex1, &w.boneIndex2, &w.boneIndex3};
        float* weight[4] = {&w.weight0, &w.weight1, &w.weight2, &w.weight3};
        *index[slot] = bone;
        *weight[slot] = amount;
    };
    switch (which % 8) {
        case 0:
            set(0, which % bones, 1.0f);
            break;
        case 1:
            set(0, 1, 0.0f), set(1, 2, 1.0f);
            break;
        case 2:
            set(0, 0, 0.25f), set(1, 1, 0.25f), set(2, 2, 0.25f), set(3, 3, 0.25f);
            break;
        case 3:
            set(0, 3, 0.3f), set(1, 1, -0.0f), set(2, 2, 0.2f);
            break;  // sum 0.5
        case 4:
            set(0, 1, 0.5f), set(1, 2, -0.5f);
            break;  // sum 0
        case 5:
            set(0, 2, -1.0f);
            break;
        case 6:
            set(0, 99, 0.7f), set(1, -3, 0.3f), set(2, 1, 0.3f);
            break;
        default:
            set(0, 0, 0.1f), set(1, 1, 0.2f), set(3, 2, 0.7f);
            break;
    }
    return w;
}

struct Case {
    const char* name;
    int vertices;
    bool fewSets;  // the patterns (shared sets) or a random set per vertex
    bool withNormals;
    bool infiniteBone;  // a bone matrix holds an infinity: the plain loop
};

}  // namespace

class SkinBlendTest : public RenderTest {};

TEST_F(SkinBlendTest, TheFastLoopGivesThePlainBlendsBits) {
    const Case cases[] = {
        {"shared sets", 1001, true, true, false},
        {"a set per vertex", 999, false, true, false},
        {"no normals", 203, true, false, false},
        {"an infinite bone", 101, true, true, true},
        {"ranges side by side", 140001, true, true, false},
        {"ranges, a set per vertex", 140003, false, true, false},
    };
    constexpr int kBones = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::ResetWorld();
        std::mt19937 random(17);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        auto root = GameObject::Create("Creature");
        root->transform()->SetPosition(Vector3(0.5f, -2.0f, 3.0f));
        root->transform()->SetRotation(Quaternion::Euler(0, 180, 90));
        std::vector<Ref<Transform>> bones;
        std::vector<Matrix4x4> bindposes;
        for (int b = 0; b < kBones; ++b) {
            auto bone = GameObject::Create("Bone" + std::to_string(b));
            bone->transform()->SetParent(root->transform(), false);
            bone->transform()->SetLocalPosition(Vector3(unit(random), unit(random), -0.0f));
            bones.push_back(bone->transform());
            bindposes.push_back(bone->transform()->worldToLocalMatrix() *
                                root->transform()->localToWorldMatrix());
            // The pose: turned (a half turn holds negative zeros), moved, scaled.
            bone->transform()->SetLocalRotation(Quaternion::Euler(180.0f * b, 37.0f * b, 90));
            bone->transform()->SetLocalScale(Vector3(1.0f + 0.5f * b, 1, 1));
        }
        if (c.infiniteBone) {
            bones[2]->SetLocalScale(Vector3(std::numeric_limits<float>::infinity(), 1, 1));
        }
        std::vector<Vector3> vertices, normals;
        std::vector<BoneWeight> weights;
        std::uniform_int_distribution<int> anyBone(-1, kBones);
        for (int i = 0; i < c.vertices; ++i) {
            vertices.emplace_back(i % 7 == 0 ? -0.0f : unit(random), unit(random), unit(random));
            normals.push_back(i % 11 == 0 ? Vector3(1e-6f, 0, 0)
                                          : Vector3(unit(random), unit(random), unit(random)));
            if (c.fewSets) {
                weights.push_back(Pattern(i, kBones));
            } else {
                BoneWeight w;
                w.boneIndex0 = anyBone(random), w.boneIndex1 = anyBone(random);
                w.boneIndex2 = anyBone(random), w.boneIndex3 = anyBone(random);
                w.weight0 = unit(random), w.weight1 = unit(random);
                w.weight2 = i % 3 ? 0.0f : unit(random), w.weight3 = i % 5 ? 0.0f : 0.5f;
                weights.push_back(w);
            }
        }
        // A NaN position restarts the box's fold, as Mesh::RecalculateBounds meets it.
        vertices[c.vertices * 2 / 3].y = std::numeric_limits<float>::quiet_NaN();
        auto mesh = New<Mesh>();
        mesh->SetVertices(vertices);
        if (c.withNormals) {
            mesh->SetNormals(normals);
        }
        mesh->SetTriangles({0, 1, 2});
        mesh->SetBoneWeights(weights);
        mesh->SetBindposes(bindposes);
        auto renderer = root->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        renderer->bones = bones;
        renderer->SetSharedMaterial(New<Material>(Shader::Find("Unlit/Color")));
        auto camera = MakeOrthoCamera();

        std::vector<Matrix4x4> boneMatrices;
        for (int b = 0; b < kBones; ++b) {
            boneMatrices.push_back(bones[b]->localToWorldMatrix() * bindposes[b]);
        }
        std::vector<Vector3> expected, expectedNormals;
        SkinPlainly(*mesh, boneMatrices, root->transform()->localToWorldMatrix(), expected,
                    expectedNormals);
        std::vector<detail::DrawItem> items;
        renderer->CollectDraws(*camera, items);
        ASSERT_EQ(items.size(), 1u);
        const Mesh& drawn = *items[0].mesh;
        ASSERT_EQ(drawn.vertices().size(), expected.size());
        ASSERT_EQ(drawn.normals().size(), expectedNormals.size());
        int wrong = 0;
        for (std::size_t i = 0; i < expected.size() && wrong < 5; ++i) {
            const bool right =
                Same(drawn.vertices()[i], expected[i]) &&
                (expectedNormals.empty() || Same(drawn.normals()[i], expectedNormals[i]));
            EXPECT_TRUE(right) << "vertex " << i;
            wrong += right ? 0 : 1;
        }
        auto boxed = New<Mesh>();
        boxed->SetVertices(expected);
        boxed->RecalculateBounds();
        EXPECT_TRUE(Same(drawn.bounds().center, boxed->bounds().center));
        EXPECT_TRUE(Same(drawn.bounds().extents, boxed->bounds().extents));
    }
}
