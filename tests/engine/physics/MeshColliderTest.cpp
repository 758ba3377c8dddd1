// Mesh colliders: the triangle and face a ray hits on a rotated, non-uniformly scaled
// cube (how a touched piece finds its touched face), front faces only, convex hulls.
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::MeshCollider;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Ref;
using engine::Vector3;
using physicstest::CubeFacePoint;
using physicstest::CubeFaces;
using physicstest::MakeCubeMesh;

// Casts rays at a cube whose faces, triangles and corners are known, and compares each hit with
// values computed without the physics code. The fixture gives the cube an uneven scale and a tilt,
// so mixing up local and world space shows in the results. Expected points come from CubeFacePoint
// through the transform, and expected normals from WorldNormal. Tests that need simple numbers
// first set the rotation back to identity.
class MeshColliderTest : public physicstest::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        mesh = MakeCubeMesh();
        auto object = engine::GameObject::Create("Piece");
        transform = object->transform();
        transform->SetPosition({3.0f, 1.0f, -2.0f});
        transform->SetRotation(Quaternion::Euler(30.0f, 45.0f, 10.0f));
        transform->SetLocalScale({2.0f, 0.5f, 1.5f});
        collider = object->AddComponent<MeshCollider>();
        collider->SetSharedMesh(mesh);
    }

    // Normals are divided by the scale, not multiplied, so that they stay perpendicular to a
    // stretched surface. With scale (2, 0.5, 1.5) a slanted normal (1, 1, 0) becomes (0.5, 2, 0)
    // before rotation, leaning towards y. Normals along an axis only change length, which
    // normalizing undoes. No scale component may be zero.
    Vector3 WorldNormal(const Vector3& localNormal) const {
        Vector3 scale = transform->lossyScale();
        Vector3 inverseScaled(localNormal.x / scale.x, localNormal.y / scale.y,
                              localNormal.z / scale.z);
        return (transform->rotation() * inverseScaled).normalized();
    }

    Ref<engine::Mesh> mesh;
    Ref<engine::Transform> transform;
    Ref<MeshCollider> collider;
};

// The tolerance applies to each component separately, not to the distance between the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(MeshColliderTest, RayReportsTheTriangleAndNormalOfEveryFace) {
    struct Aim {
        float s, t;
        int triangleOffset;  // 0: the t >= s triangle, 1: the t <= s one
    };
    // Two aims on each side of the diagonal and none on it, since at t = s either triangle would
    // be a correct answer.
    const Aim aims[] = {{-0.5f, 0.5f, 0}, {0.5f, -0.5f, 1}, {-0.9f, 0.2f, 0}, {0.7f, -0.1f, 1}};
    for (int face = 0; face < 6; ++face) {
        for (const Aim& aim : aims) {
            std::string what = "face " + std::to_string(face) + " at (" + std::to_string(aim.s) +
                               ", " + std::to_string(aim.t) + ")";
            Vector3 target = transform->TransformPoint(CubeFacePoint(face, aim.s, aim.t));
            Vector3 normal = WorldNormal(CubeFaces()[face].normal);
            Vector3 across = transform->TransformDirection(CubeFaces()[face].across);
            // Obliquely, from outside the face's plane.
            Vector3 origin = target + normal * 3.0f + across * 0.7f;
            Vector3 direction = (target - origin).normalized();

            RaycastHit hit;
            // Stops the test on a miss, because the checks below would otherwise read a hit that
            // was never filled in.
            ASSERT_TRUE(engine::Physics::Raycast(origin, direction, hit)) << what;
            // For example, face 4 with an aim where t < s expects 2 * 4 + 1 = 9.
            EXPECT_EQ(hit.triangleIndex, 2 * face + aim.triangleOffset) << what;
            ExpectNear(hit.normal, normal, 1e-4f, what + " normal");
            ExpectNear(hit.point, target, 1e-4f, what + " point");
            EXPECT_NEAR(hit.distance, (target - origin).magnitude(), 1e-4f) << what;
            EXPECT_TRUE(hit.collider == collider) << what;
            EXPECT_TRUE(hit.transform == transform) << what;
            EXPECT_TRUE(hit.rigidbody == nullptr) << what;

            // The barycentric weights rebuild the point from the hit triangle's corners.
            std::vector<int> triangles = mesh->triangles();
            const std::vector<Vector3>& vertices = mesh->vertices();
            const Vector3& weights = hit.barycentricCoordinate;
            EXPECT_NEAR(weights.x + weights.y + weights.z, 1.0f, 1e-5f) << what;
            // The weights x, y and z belong to the triangle's first, second and third index, in
            // that order. For the aim (-0.5, 0.5) the corners c0, c2 and c3 weigh 0.25, 0.5 and
            // 0.25. The sum is in mesh space, so it goes through the transform before it is
            // compared.
            Vector3 rebuilt = vertices[triangles[3 * hit.triangleIndex]] * weights.x +
                              vertices[triangles[3 * hit.triangleIndex + 1]] * weights.y +
                              vertices[triangles[3 * hit.triangleIndex + 2]] * weights.z;
            ExpectNear(transform->TransformPoint(rebuilt), target, 1e-4f, what + " rebuilt");
        }
    }
}

TEST_F(MeshColliderTest, RaysFromInsideMissUnlessBackfacesAreHit) {
    Vector3 inside = transform->position();
    Vector3 outwards = transform->up();
    RaycastHit hit;
    // The cube is centred on its transform, so the ray starts inside and meets only the back of a
    // face.
    EXPECT_FALSE(engine::Physics::Raycast(inside, outwards, hit, 10.0f));

    // A global setting, which SetUp turns off again for the next test.
    engine::Physics::queriesHitBackfaces = true;
    ASSERT_TRUE(engine::Physics::Raycast(inside, outwards, hit, 10.0f));
    // The ray leaves through the middle of the face, on the edge its two triangles share, so
    // either 4 or 5 may be reported. Halving accepts both.
    EXPECT_EQ(hit.triangleIndex / 2, 2);  // the +y face, from behind
    ExpectNear(hit.normal, -outwards, 1e-4f, "normal faces the ray");
    EXPECT_NEAR(hit.distance, 0.25f, 1e-4f);  // half the cube's 0.5 height
}

TEST_F(MeshColliderTest, PiecesSharingAMeshAreHitSeparately) {
    auto other = engine::GameObject::Create("Other");
    other->transform()->SetPosition({-3.0f, 1.0f, -2.0f});
    auto otherCollider = other->AddComponent<MeshCollider>();
    otherCollider->SetSharedMesh(mesh);

    RaycastHit hit;
    // The pieces are 6 apart in x, so this ray can only meet the second one. It has no scale or
    // rotation, so its top is at 1 + 0.5 = 1.5.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(-3.0f, 5.0f, -2.0f), Vector3::down(), hit));
    EXPECT_TRUE(hit.collider == otherCollider);
    EXPECT_EQ(hit.triangleIndex / 2, 2);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-5f);
}

TEST_F(MeshColliderTest, ConvexColliderIsHitOnItsHullWithoutATriangle) {
    // The collider already has its mesh from SetUp, so switching to convex must replace the shape
    // in use.
    collider->SetConvex(true);
    Vector3 target = transform->TransformPoint(CubeFacePoint(4, 0.2f, 0.3f));
    Vector3 normal = WorldNormal(Vector3::forward());
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(target + normal * 2.0f, -normal, hit));
    // The hull has no mesh triangles to name, so callers must expect -1 here before using the
    // index.
    EXPECT_EQ(hit.triangleIndex, -1);
    ExpectNear(hit.point, target, 1e-4f, "point");
    ExpectNear(hit.normal, normal, 1e-4f, "normal");
    // Starting inside the hull is a miss too, as it is for the triangle mesh while backfaces are
    // ignored.
    EXPECT_FALSE(engine::Physics::Raycast(transform->position(), normal, hit, 10.0f));
}

TEST_F(MeshColliderTest, BoundsAndClosestPointFollowTheScaledMesh) {
    // Without rotation the axis-aligned bounds are exactly the unit cube times the scale.
    transform->SetRotation(Quaternion::identity());
    engine::Bounds bounds = collider->bounds();
    ExpectNear(bounds.center, {3.0f, 1.0f, -2.0f}, 1e-5f, "center");
    ExpectNear(bounds.size(), {2.0f, 0.5f, 1.5f}, 1e-5f, "size");
    // Straight above the cube, the closest point is on its top face: 1 + 0.5 * 0.5 = 1.25.
    ExpectNear(collider->ClosestPoint({3.0f, 9.0f, -2.0f}), {3.0f, 1.25f, -2.0f}, 1e-5f, "closest");
}

TEST_F(MeshColliderTest, ReassigningAnEditedMeshRebuildsTheShape) {
    std::vector<Vector3> bigger = mesh->vertices();
    for (Vector3& v : bigger) {
        v *= 2.0f;
    }
    mesh->SetVertices(bigger);
    // This is the same mesh object as before, so the collider must not skip the assignment as
    // unchanged. The old shape would be hit at 1.25 instead of 1.5.
    collider->SetSharedMesh(mesh);
    RaycastHit hit;
    transform->SetRotation(Quaternion::identity());
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(3.0f, 5.0f, -2.0f), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-5f);  // 1 + 2 * 0.5 * 0.5
}

}  // namespace
