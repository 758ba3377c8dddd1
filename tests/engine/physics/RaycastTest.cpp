// Scene queries: RaycastAll order, what queries leave out (disabled colliders, inactive
// objects, layer 2, triggers when asked), colliders following their transforms within the
// frame, primitive shapes, sphere casts and overlaps.
#include <limits>

#include "engine/core/Prefab.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsPicking.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Ref;
using engine::Vector3;

// Most cases line unit boxes up on the z axis, fire the shared kAlongZ ray through them and
// compare the collider, distance and normal that come back with values worked out by hand. Changes
// to colliders, layers and transforms are queried straight away, so the query itself has to pick
// them up. The one exception is the deferred Destroy, which gets a simulated frame before its
// result is read. Distances follow from half sizes, so changing the position or size of a box
// means working out the expected numbers again.
class RaycastTest : public physicstest::PhysicsTest {};

// Starts ten units before the origin, so a unit box centred at z on the axis is met at z + 9.5:
// 9.5 for z = 0, 19.5 for z = 10.
const Ray kAlongZ(Vector3(0.0f, 0.0f, -10.0f), Vector3::forward());

TEST_F(RaycastTest, RaycastAllReturnsEveryColliderNearestFirst) {
    // Made out of order, so neither creation nor registration order is the answer.
    auto middle = Box("Middle", {0, 0, 10});
    auto far = Box("Far", {0, 0, 20});
    auto near = Box("Near", {0, 0, 0});
    // Spans x from 4.5 to 5.5, beside the ray at x = 0, so three hits are expected from four
    // boxes.
    Box("Aside", {5, 0, 10});

    std::vector<RaycastHit> hits = Physics::RaycastAll(kAlongZ);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_TRUE(hits[0].collider == near);
    EXPECT_TRUE(hits[1].collider == middle);
    EXPECT_TRUE(hits[2].collider == far);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 19.5f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 29.5f, 1e-5f);

    // A limit of 20 keeps the hits at 9.5 and 19.5 and drops the one at 29.5.
    EXPECT_EQ(Physics::RaycastAll(kAlongZ, 20.0f).size(), 2u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(hit.collider == near);
    // The ray travels along +z and meets the face at z = -0.5, whose outward normal points back at
    // the origin of the ray.
    EXPECT_EQ(hit.normal, Vector3::back());
    EXPECT_EQ(hit.point, Vector3(0.0f, 0.0f, -0.5f));
    // The nearest face is 9.5 away, so a ray of length 9 ends half a unit short of it.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, 9.0f));
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    auto near = Box("Near", {0, 0, 0});
    auto far = Box("Far", {0, 0, 10});
    RaycastHit hit;

    // The nearer box is switched off through its collider and the farther one through its object,
    // so both ways of leaving the world are covered.
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(hit.collider == far);

    far->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(Physics::RaycastAll(kAlongZ).empty());

    // Both come back without being created again, which shows that switching off does not lose the
    // collider.
    near->SetEnabled(true);
    far->gameObject()->SetActive(true);
    EXPECT_EQ(Physics::RaycastAll(kAlongZ).size(), 2u);

    // This destroys the collider component, and the query that follows has no frame in between to
    // clean up.
    engine::Object::DestroyImmediate(near);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(hit.collider == far);
}

TEST_F(RaycastTest, LayerTwoIsLeftOutOfTheDefaultMask) {
    auto ignored = Box("Ignored", {0, 0, 0});
    // The ignored box stands in front of the other, so the default query can only return the far
    // one by filtering on the layer.
    ignored->gameObject()->layer = engine::LayerMask::kIgnoreRaycast;
    auto far = Box("Far", {0, 0, 10});
    far->gameObject()->layer = 8;
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(hit.collider == far);
    // An explicit mask replaces the default, so the nearer box on the ignored layer is hit again.
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 100.0f, Physics::kAllLayers));
    EXPECT_TRUE(hit.collider == ignored);
    // A mask of layer 8 alone; and of nothing.
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 100.0f, 1 << 8));
    EXPECT_TRUE(hit.collider == far);
    // The boxes are on layer 8 and the ignored layer, so a mask with only bit 9 matches neither.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, 100.0f, 1 << 9));
    EXPECT_TRUE(engine::PhysicsPicking::PickCollider(kAlongZ) == far);
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
    auto trigger = Box("Trigger", {0, 0, 0});
    trigger->SetIsTrigger(true);
    auto solid = Box("Solid", {0, 0, 10});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(hit.collider == trigger);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 100.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(hit.collider == solid);
    // Picking passes over the trigger even while queriesHitTriggers still lets a plain raycast hit
    // it.
    EXPECT_TRUE(engine::PhysicsPicking::PickCollider(kAlongZ) == solid);

    // With the switch off, a query that names no interaction skips triggers, while the explicit
    // Collide further down still overrides the switch.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(hit.collider == solid);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 100.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_TRUE(hit.collider == trigger);
}

TEST_F(RaycastTest, AMovedColliderFollowsItsTransformInTheSameFrame) {
    auto box = Box("Box", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));

    // No frame runs between the change and the query.
    box->transform()->SetPosition({0, 5, 0});
    // The box now spans y from 4.5 to 5.5, so the ray at y = 0 passes under it.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, -10), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

    // Four units long on z, the box reaches 2 towards the ray, which shortens the distance from
    // 9.5 to 10 - 2 = 8.
    box->transform()->SetLocalScale({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, -10), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);

    // The quarter turn swings the long side onto x, so the half depth along the ray is 0.5 again
    // and the distance returns to 9.5.
    box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, -10), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

    // Through a parent, and through a changed size.
    auto parent = engine::GameObject::Create("Parent");
    // Parenting keeps the world position, so the box stays at y = 5 until the parent drops by 5
    // and brings it back onto the kAlongZ line.
    box->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({0, -5, 0});
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(hit.collider == box);
    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);  // the long side now lies along x
    // Local x points along world -z after the quarter turn.
    box->SetCenter({2, 0, 0});
    // The local offset of 2 puts the centre at z = -2 and the near face at -2.5, which is 7.5 from
    // the start of the ray.
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
}

TEST_F(RaycastTest, ClonesAndDestroyedObjectsUpdateTheWorld) {
    auto box = Box("Box", {0, 0, 0});
    auto clone = engine::Instantiate(box->gameObject());
    // The clone starts where the original stands; moving it apart gives the two hits a definite
    // order.
    clone->transform()->SetPosition({0, 0, 10});
    std::vector<RaycastHit> hits = Physics::RaycastAll(kAlongZ);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[1].collider == clone->GetComponent<BoxCollider>());

    // Destroy is deferred, so a frame has to run before the object is gone from the results.
    engine::Object::Destroy(box->gameObject());
    Simulate(0.02f);
    hits = Physics::RaycastAll(kAlongZ);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].transform == clone->transform());
}

TEST_F(RaycastTest, PrimitiveShapesReportExactSurfaces) {
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float distance;
        Vector3 normal;
    };
    auto sphereObject = engine::GameObject::Create("Sphere");
    sphereObject->transform()->SetPosition({10, 0, 0});
    sphereObject->transform()->SetLocalScale({1, 3, 1});  // the largest axis scales the radius
    // The radius becomes 0.5 x 3 = 1.5 in every direction, so rays starting 5 away travel 3.5 from
    // the side and from the top alike.
    sphereObject->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto capsuleObject = engine::GameObject::Create("Capsule");
    capsuleObject->transform()->SetPosition({20, 0, 0});
    capsuleObject->transform()->SetRotation(Quaternion::Euler(0, 0, 90));  // lying along x
    // Lying down, it spans x from 19 to 21: the ray from x = 15 meets the cap after 4, and the one
    // from 5 above meets the side after 4.5.
    capsuleObject->AddComponent<engine::CapsuleCollider>();                // radius .5, height 2
    auto boxObject = Box("Box", {30, 0, 0}, {2, 2, 2})->gameObject();
    // Turned by 45 degrees, the box shows an edge to the ray, and that edge is half a diagonal,
    // the square root of 2, from the centre.
    boxObject->transform()->SetRotation(Quaternion::Euler(0, 45, 0));

    const Case cases[] = {
        {"sphere side", {10, 0, -5}, Vector3::forward(), 3.5f, Vector3::back()},
        {"sphere top", {10, 5, 0}, Vector3::down(), 3.5f, Vector3::up()},
        {"capsule cap", {15, 0, 0}, Vector3::right(), 4.0f, Vector3::left()},
        {"capsule side", {20.5f, 5, 0}, Vector3::down(), 4.5f, Vector3::up()},
        {"box edge on",
         {30, 0, -5},
         Vector3::forward(),
         5.0f - std::sqrt(2.0f),
         Vector3(-1, 0, -1).normalized()},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // Nudge the box case off the vertical edge so the face is unambiguous.
        Vector3 origin = c.origin + (std::string(c.name) == "box edge on" ? Vector3(-0.01f, 0, 0)
                                                                          : Vector3::zero());
        ASSERT_TRUE(Physics::Raycast(origin, c.direction, hit)) << c.name;
        // The nudge of 0.01 along a face at 45 degrees lengthens the box ray by 0.01, which the
        // tolerance has to admit.
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.name;
        EXPECT_EQ(hit.normal, c.normal) << c.name;
        // Only mesh hits have a triangle to name; the analytic shapes report -1.
        EXPECT_EQ(hit.triangleIndex, -1) << c.name;
    }
    // From inside a solid shape: no hit on it.
    EXPECT_FALSE(Physics::Raycast(Vector3(10, 0, 0), Vector3::up(), 1.0f));
}

TEST_F(RaycastTest, SphereCastMeetsTheFloorAndSkipsWhatItStartsIn) {
    auto floor = Floor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(1, 5, 2), 0.5f, Vector3::down(), hit));
    EXPECT_TRUE(hit.collider == floor);
    // The distance is how far the centre of the sphere travels, 5 - 0.5, while the hit point lies
    // on the floor itself.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_EQ(hit.normal, Vector3::up());
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    // After 4 units the centre is at y = 1 and the underside at 0.5, still clear of the floor.
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3(1, 5, 2), Vector3::down()), 0.5f, 4.0f));

    // Starting inside a box, the sphere cast passes it by and finds the floor.
    auto box = Box("Box", {1, 5, 2}, {2, 2, 2});
    ASSERT_TRUE(Physics::SphereCast(Vector3(1, 5, 2), 0.5f, Vector3::down(), hit));
    EXPECT_TRUE(hit.collider == floor);
    // From above it, the box is what it meets.
    ASSERT_TRUE(Physics::SphereCast(Vector3(1, 10, 2), 0.5f, Vector3::down(), hit));
    EXPECT_TRUE(hit.collider == box);
    // The top of the box is at y = 6, so the centre stops at 6.5 after travelling 3.5 from y = 10.
    EXPECT_NEAR(hit.distance, 3.5f, 0.01f);

    std::vector<RaycastHit> all =
        Physics::SphereCastAll(Ray(Vector3(1, 10, 2), Vector3::down()), 0.5f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].collider == box);
    EXPECT_TRUE(all[1].collider == floor);
}

TEST_F(RaycastTest, OverlapSphereFindsCollidersNearestFirst) {
    auto a = Box("A", {0, 0, 0});
    auto b = Box("B", {2, 0, 0});
    Box("Far", {10, 0, 0});
    // The sphere reaches from x = 0.4 to 3.2: it holds its centre inside B, overlaps A by only
    // 0.1, and ends well before Far. B must come first although A was made first.
    std::vector<Ref<engine::Collider>> found = Physics::OverlapSphere(Vector3(1.8f, 0, 0), 1.4f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0] == b);
    EXPECT_TRUE(found[1] == a);
    // The top of A is at y = 0.5. A sphere at 0.9 reaches down to 0.4 and overlaps it, while one
    // at 1.1 stops at 0.6.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0.9f, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 1.1f, 0), 0.5f));
}

TEST_F(RaycastTest, ColliderBoundsAndClosestPoint) {
    auto box = Box("Box", {1, 2, 3}, {2, 2, 2});
    box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    engine::Bounds bounds = box->bounds();
    EXPECT_EQ(bounds.center, Vector3(1, 2, 3));
    // The bounds are aligned to the world axes, so the turn widens x from 1 to the square root of
    // 2 and leaves y at 1.
    EXPECT_NEAR(bounds.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-5f);
    EXPECT_EQ(box->ClosestPoint(Vector3(1, 10, 3)), Vector3(1, 3, 3));
    EXPECT_EQ(box->ClosestPoint(Vector3(1.2f, 2, 3)), Vector3(1.2f, 2, 3));  // inside

    box->SetEnabled(false);
    // A disabled collider reports empty bounds, and a ray aimed at that collider directly misses
    // too.
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
    RaycastHit hit;
    EXPECT_FALSE(box->Raycast(Ray(Vector3(1, 10, 3), Vector3::down()), hit, 100.0f));
    box->SetEnabled(true);
    ASSERT_TRUE(box->Raycast(Ray(Vector3(1, 10, 3), Vector3::down()), hit, 100.0f));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    EXPECT_FALSE(Physics::Raycast(kAlongZ));  // an empty world
    Box("Box", {0, 0, 0});
    float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    // A zero vector has no direction to normalise, so the query has to report a miss instead of
    // dividing by zero.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -10), Vector3::zero(), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -10), Vector3(0, nan, 1), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(nan, 0, -10), Vector3::forward(), hit));
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, -5.0f));
    EXPECT_TRUE(Physics::RaycastAll(Vector3(0, 0, -10), Vector3::zero()).empty());
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, -10), -1.0f, Vector3::forward(), hit));
    // A well-formed ray still hits the box, so the misses above come from their arguments and the
    // bad queries have left the world usable.
    EXPECT_TRUE(Physics::Raycast(kAlongZ, hit));
}

}  // namespace
