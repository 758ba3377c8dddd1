#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestSupport.h"

namespace physicstest {

// Each test starts from an empty world, a 50 Hz fixed step and the default gravity.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::ResetWorld();
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::PhysicsSystem::Install();
        engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        engine::Physics::queriesHitTriggers = true;
        engine::Physics::queriesHitBackfaces = false;
    }
    void TearDown() override { engine::Player::ResetWorld(); }
    // A new world mid-test, set up as SetUp does (a reset world has no systems).
    void FreshWorld() { SetUp(); }

    // Frames of 1/50 s, so each runs exactly one fixed step.
    void Simulate(float seconds) {
        int frames = static_cast<int>(seconds * 50.0f + 0.5f);
        engine::Player::Run(frames, 0.02f);
    }

    static engine::Ref<engine::BoxCollider> Box(const std::string& name,
                                                const engine::Vector3& position,
                                                const engine::Vector3& size = {1, 1, 1}) {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // A floor whose top is at y = 0.
    static engine::Ref<engine::BoxCollider> Floor() {
        return Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }

    testsupport::LogCapture log;
};

// A unit cube of 24 vertices and 12 triangles. Faces in the order +x, -x, +y, -y, +z, -z;
// face f holds triangles 2f and 2f + 1. Seen from outside, with (s, t) running along the
// face's `across` and `upward` axes from -1 to 1, triangle 2f covers t >= s and 2f + 1
// covers t <= s. Front faces are clockwise from outside: Cross(b - a, c - a) points out.
struct CubeFace {
    engine::Vector3 normal;
    engine::Vector3 across;
    engine::Vector3 upward;
};

inline const CubeFace* CubeFaces() {
    using engine::Vector3;
    static const CubeFace faces[6] = {
        {Vector3::right(), Vector3::back(), Vector3::up()},
        {Vector3::left(), Vector3::forward(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::forward()},
        {Vector3::down(), Vector3::right(), Vector3::back()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::back(), Vector3::left(), Vector3::up()},
    };
    return faces;
}

inline engine::Vector3 CubeFacePoint(int face, float s, float t) {
    const CubeFace& f = CubeFaces()[face];
    return f.normal * 0.5f + f.across * (0.5f * s) + f.upward * (0.5f * t);
}

inline engine::Ref<engine::Mesh> MakeCubeMesh() {
    using engine::Vector3;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int face = 0; face < 6; ++face) {
        int base = static_cast<int>(vertices.size());
        vertices.push_back(CubeFacePoint(face, -1, -1));  // c0
        vertices.push_back(CubeFacePoint(face, 1, -1));   // c1
        vertices.push_back(CubeFacePoint(face, -1, 1));   // c2
        vertices.push_back(CubeFacePoint(face, 1, 1));    // c3
        auto add = [&](int a, int b, int c) {
            Vector3 n = Vector3::Cross(vertices[base + b] - vertices[base + a],
                                       vertices[base + c] - vertices[base + a]);
            if (Vector3::Dot(n, CubeFaces()[face].normal) < 0.0f) {
                std::swap(b, c);
            }
            triangles.insert(triangles.end(), {base + a, base + b, base + c});
        };
        add(0, 2, 3);  // t >= s
        add(0, 3, 1);  // t <= s
    }
    auto mesh = engine::New<engine::Mesh>();
    mesh->name = "TestCube";
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace physicstest
