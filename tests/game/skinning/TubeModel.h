#pragma once
// A test and benchmark model built in code: a round tube standing on the origin, with a
// chain rig along its axis. Header only, so the skinning benchmarks share it.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace skintest {

struct TubeModel {
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> rig;
    std::vector<engine::Ref<engine::Transform>> chain;  // root first, one per joint
    engine::Ref<engine::Mesh> mesh;
};

// rows + 1 rings of `sides` vertices from y = 0 to `height`, closed at both ends by a
// centre vertex; the rig has `bones` + 1 joints evenly up the axis (joint k named "Jk").
inline TubeModel MakeTube(int rows, int sides, int bones, float height = 2.0f,
                          float radius = 0.2f) {
    using namespace engine;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int row = 0; row <= rows; ++row) {
        const float y = height * static_cast<float>(row) / static_cast<float>(rows);
        for (int s = 0; s < sides; ++s) {
            const float angle = 6.2831853f * static_cast<float>(s) / static_cast<float>(sides);
            vertices.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int s = 0; s < sides; ++s) {
            const int a = row * sides + s;
            const int b = row * sides + (s + 1) % sides;
            triangles.insert(triangles.end(), {a, a + sides, b + sides, a, b + sides, b});
        }
    }
    const int bottom = static_cast<int>(vertices.size());
    vertices.emplace_back(0.0f, 0.0f, 0.0f);
    const int top = static_cast<int>(vertices.size());
    vertices.emplace_back(0.0f, height, 0.0f);
    for (int s = 0; s < sides; ++s) {
        const int next = (s + 1) % sides;
        triangles.insert(triangles.end(), {bottom, s, next});
        triangles.insert(triangles.end(), {top, rows * sides + next, rows * sides + s});
    }
    TubeModel tube;
    tube.mesh = New<Mesh>();
    tube.mesh->name = "Tube";
    tube.mesh->SetVertices(vertices);
    tube.mesh->SetTriangles(triangles);
    tube.mesh->RecalculateNormals();
    tube.mesh->RecalculateBounds();

    tube.model = GameObject::Create("TubeModel");
    Ref<GameObject> holder = GameObject::Create("TubeMesh");
    holder->transform()->SetParent(tube.model->transform(), false);
    holder->AddComponent<MeshFilter>()->SetSharedMesh(tube.mesh);
    holder->AddComponent<MeshRenderer>();

    Ref<GameObject> parent;
    for (int k = 0; k <= bones; ++k) {
        Ref<GameObject> joint = GameObject::Create("J" + std::to_string(k));
        if (parent) {
            joint->transform()->SetParent(parent->transform(), false);
        }
        joint->transform()->SetPosition(
            Vector3(0.0f, height * static_cast<float>(k) / static_cast<float>(bones), 0.0f));
        tube.chain.push_back(joint->transform());
        parent = joint;
    }
    tube.rig = tube.chain.front()->gameObject();
    return tube;
}

}  // namespace skintest
