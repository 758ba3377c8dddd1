// The colliders built-in primitives get through the renderer's primitive factory hook, and
// a mesh collider taking its object's MeshFilter mesh.
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::RaycastHit;
using engine::Vector3;

// What the renderer's factory does, without a renderer: a MeshFilter, then the hook.
void FilterThenCollider(GameObject& object, PrimitiveType type) {
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMeshes::Get(type));
    engine::PhysicsSystem::AddPrimitiveCollider(object, type);
}

class PrimitiveColliderTest : public physicstest::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject::SetPrimitiveFactory(FilterThenCollider);
    }
    void TearDown() override {
        GameObject::SetPrimitiveFactory(nullptr);
        PhysicsTest::TearDown();
    }
};

TEST_F(PrimitiveColliderTest, EachPrimitiveIsHitOnItsSurface) {
    struct Case {
        PrimitiveType type;
        const char* collider;
        Vector3 from;  // relative to the object
        Vector3 direction;
        float distance;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, "BoxCollider", {0, 5, 0}, Vector3::down(), 4.5f},
        {PrimitiveType::Sphere, "SphereCollider", {0, 5, 0}, Vector3::down(), 4.5f},
        {PrimitiveType::Capsule, "CapsuleCollider", {0, 5, 0}, Vector3::down(), 4.0f},
        {PrimitiveType::Cylinder, "CapsuleCollider", {0, 5, 0}, Vector3::down(), 4.0f},
        {PrimitiveType::Plane, "MeshCollider", {3, 5, -2}, Vector3::down(), 5.0f},
        {PrimitiveType::Quad, "MeshCollider", {0.2f, 0.1f, -5}, Vector3::forward(), 5.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 20.0f;
        auto object = GameObject::CreatePrimitive(c.type);
        object->transform()->SetPosition({x, 0, 0});
        ASSERT_TRUE(object->GetComponent(c.collider)) << c.collider;
        RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(Vector3(x, 0, 0) + c.from, c.direction, hit))
            << c.collider;
        EXPECT_TRUE(hit.transform == object->transform()) << c.collider;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.collider;
        EXPECT_EQ(hit.normal, -c.direction) << c.collider;
    }
}

TEST_F(PrimitiveColliderTest, TheCubeMeshReportsItsFacePairs) {
    // As a touched piece does: the built-in cube's mesh on a mesh collider.
    auto object = GameObject::CreatePrimitive(PrimitiveType::Cube);
    object->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    auto collider = object->AddComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider->sharedMesh() == engine::PrimitiveMeshes::Get(PrimitiveType::Cube));
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0.1f, 5, 0.2f), Vector3::down(), hit));
    EXPECT_TRUE(hit.collider == collider);
    // The built-in cube's faces are forward, up, back, down, left, right.
    EXPECT_EQ(hit.triangleIndex / 2, 1);
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(9, 0.1f, 0.2f), Vector3::left(), hit));
    EXPECT_EQ(hit.triangleIndex / 2, 5);
}

}  // namespace
