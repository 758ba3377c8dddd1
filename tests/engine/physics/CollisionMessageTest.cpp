// Collision and trigger messages: both objects hear of a contact, with its points, normal
// and relative velocity; exits follow; triggers report overlaps without stopping anything.
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

// Drops bodies onto floors and through triggers, then checks which messages each object received.
// Listener only appends what it is told to four lists, so a test attaches it before calling
// Simulate and counts entries afterwards. The exact counts matter as much as the contents: a
// contact that lasts for many steps must still produce a single enter. The last test uses its own
// handler instead, one that destroys the other object while the message is being delivered.
class Listener : public engine::Behaviour {
public:
    // Stores a copy, so the contact can be examined after Simulate has returned.
    void OnCollisionEnter(const Collision& collision) override { enters.push_back(collision); }
    void OnCollisionExit(const Collision& collision) override { exits.push_back(collision); }
    void OnTriggerEnter(const Ref<Collider>& other) override { triggerEnters.push_back(other); }
    void OnTriggerExit(const Ref<Collider>& other) override { triggerExits.push_back(other); }

    std::vector<Collision> enters;
    std::vector<Collision> exits;
    std::vector<Ref<Collider>> triggerEnters;
    std::vector<Ref<Collider>> triggerExits;
};

class CollisionMessageTest : public physicstest::PhysicsTest {};

TEST_F(CollisionMessageTest, BothSidesHearOfTheContactWithItsPoints) {
    auto floor = Floor();
    auto floorListener = floor->gameObject()->AddComponent<Listener>();
    auto box = Box("Box", {2, 3, 1});
    auto body = box->gameObject()->AddComponent<Rigidbody>();
    auto boxListener = box->gameObject()->AddComponent<Listener>();

    // 100 steps. The box lands after about 0.7 s and rests for the remainder, so a single enter
    // also shows that resting contact is not reported again.
    Simulate(2.0f);
    ASSERT_EQ(boxListener->enters.size(), 1u);
    // This refers into the enters list, so do not read it after another Simulate, which may add an
    // entry and move the storage.
    const Collision& hit = boxListener->enters.front();
    EXPECT_TRUE(hit.collider == floor);
    EXPECT_TRUE(hit.gameObject == floor->gameObject());
    EXPECT_TRUE(hit.transform == floor->transform());
    // The floor has no Rigidbody, so the box is given null here, while the floor is given the
    // box's body further down.
    EXPECT_TRUE(hit.rigidbody == nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    // Points lie midway between the surfaces, which overlap by up to one step's fall
    // (7 m/s for 0.02 s) when the contact is first seen.
    for (const engine::ContactPoint& contact : hit.contacts) {
        // Half of the 0.14 overlap is 0.07, plus 0.01 of slack.
        EXPECT_NEAR(contact.point.y, 0.0f, 0.5f * 7.0f * 0.02f + 0.01f);
        // The box is 1 wide and centred on x = 2, z = 1, so contact points stay within 0.5 of
        // that, plus slack.
        EXPECT_LE(std::fabs(contact.point.x - 2.0f), 0.51f);
        EXPECT_LE(std::fabs(contact.point.z - 1.0f), 0.51f);
        EXPECT_EQ(contact.normal, Vector3::up());  // from the floor towards the box
        EXPECT_TRUE(contact.thisCollider == box);
        EXPECT_TRUE(contact.otherCollider == floor);
    }
    // It fell 2.5 m: about 7 m/s; the floor's velocity minus the box's points up.
    EXPECT_NEAR(hit.relativeVelocity.y, 7.0f, 0.3f);

    ASSERT_EQ(floorListener->enters.size(), 1u);
    const Collision& seenByFloor = floorListener->enters.front();
    EXPECT_TRUE(seenByFloor.collider == box);
    EXPECT_TRUE(seenByFloor.rigidbody == body);
    ASSERT_GT(seenByFloor.contactCount(), 0);
    // Each side gets the normal pointing towards itself, so the floor sees the opposite of what
    // the box saw.
    EXPECT_EQ(seenByFloor.GetContact(0).normal, Vector3::down());
    EXPECT_TRUE(boxListener->exits.empty());

    // Lifted off the floor, the contact ends.
    box->transform()->SetPosition({2, 5, 1});
    // Five steps let the box fall only a few centimetres from y = 5, so no second contact can
    // start.
    Simulate(0.1f);
    ASSERT_EQ(boxListener->exits.size(), 1u);
    EXPECT_TRUE(boxListener->exits.front().collider == floor);
    // An exit still names the other collider but carries no contact points.
    EXPECT_TRUE(boxListener->exits.front().contacts.empty());
    ASSERT_EQ(floorListener->exits.size(), 1u);
}

TEST_F(CollisionMessageTest, ABodysChildColliderTellsBothItsObjectAndTheBody) {
    Floor();
    auto root = GameObject::Create("Body");
    root->transform()->SetPosition({0, 2, 0});
    root->AddComponent<Rigidbody>();
    auto rootListener = root->AddComponent<Listener>();
    auto child = GameObject::Create("Part");
    child->transform()->SetParent(root->transform(), false);
    // The collider is on the child and the Rigidbody on the root, so the two listeners sit on
    // different objects and each must hear of the landing once.
    child->AddComponent<engine::SphereCollider>();
    auto childListener = child->AddComponent<Listener>();
    Simulate(1.5f);
    EXPECT_EQ(rootListener->enters.size(), 1u);
    EXPECT_EQ(childListener->enters.size(), 1u);
}

TEST_F(CollisionMessageTest, TriggersReportOverlapsAndStopNothing) {
    auto floor = Floor();
    auto trigger = Box("Trigger", {0, 3, 0}, {4, 1, 4});
    trigger->SetIsTrigger(true);
    auto triggerListener = trigger->gameObject()->AddComponent<Listener>();
    auto ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 6, 0});
    auto sphere = ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<Rigidbody>();
    auto ballListener = ball->AddComponent<Listener>();

    // The trigger fills y = 2.5 to 3.5. The ball needs a little over 1 s to fall 5.5 m through it
    // to the floor, so enter, exit and landing all fit in 3 s.
    Simulate(3.0f);
    ASSERT_EQ(triggerListener->triggerEnters.size(), 1u);
    EXPECT_TRUE(triggerListener->triggerEnters.front() == sphere);
    ASSERT_EQ(ballListener->triggerEnters.size(), 1u);
    EXPECT_TRUE(ballListener->triggerEnters.front() == trigger);
    EXPECT_EQ(ballListener->triggerExits.size(), 1u);
    EXPECT_EQ(triggerListener->triggerExits.size(), 1u);
    // It went through the trigger and landed on the floor.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The floor is the ball's only collision; passing the trigger must not add an entry here.
    ASSERT_EQ(ballListener->enters.size(), 1u);
    EXPECT_TRUE(ballListener->enters.front().collider == floor);
    EXPECT_TRUE(triggerListener->enters.empty());
}

// Chunk colliders can be mesh triggers, convex or not.
TEST_F(CollisionMessageTest, MeshTriggersReportOverlapsToo) {
    for (bool convex : {false, true}) {
        // Clears the previous pass's zone and ball, which would otherwise still be in the world
        // and disturb the counts.
        FreshWorld();
        Floor();
        auto zone = GameObject::Create("Zone");
        zone->transform()->SetPosition({0, 3, 0});
        zone->transform()->SetLocalScale({4, 1, 4});
        auto mesh = zone->AddComponent<engine::MeshCollider>();
        mesh->SetConvex(convex);
        mesh->SetIsTrigger(true);
        mesh->SetSharedMesh(physicstest::MakeCubeMesh());
        auto zoneListener = zone->AddComponent<Listener>();
        auto ball = GameObject::Create("Ball");
        // Off centre, so the ball's middle misses the diagonal shared by the top face's two
        // triangles: with the zone 4 wide it comes down at s = 0.15, t = -0.1.
        ball->transform()->SetPosition({0.3f, 6, -0.2f});
        auto sphere = ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<Rigidbody>();

        Simulate(3.0f);
        // One enter per collider, however many of the mesh's triangles the ball touches. The
        // streamed flag tells which pass failed.
        ASSERT_EQ(zoneListener->triggerEnters.size(), 1u) << convex;
        EXPECT_TRUE(zoneListener->triggerEnters.front() == sphere) << convex;
        EXPECT_EQ(zoneListener->triggerExits.size(), 1u) << convex;
        EXPECT_TRUE(zoneListener->enters.empty()) << convex;
        EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f) << convex;
    }
}

TEST_F(CollisionMessageTest, AHandlerThatDestroysTheOtherObjectIsSafe) {
    // Static because a local class cannot use the function's ordinary local variables. It keeps
    // its value between runs in one process, hence the reset below.
    static int calls;
    calls = 0;
    class Destroyer : public engine::Behaviour {
    public:
        void OnCollisionEnter(const Collision& collision) override {
            // Destroys the other object at once, in the middle of message delivery, when that
            // object may still be due its own message.
            engine::Object::DestroyImmediate(collision.gameObject);
            ++calls;
        }
    };
    auto floor = Floor();
    floor->gameObject()->AddComponent<Destroyer>();
    auto box = Box("Box", {0, 2, 0});
    box->gameObject()->AddComponent<Rigidbody>();
    box->gameObject()->AddComponent<Destroyer>();
    Simulate(1.5f);
    // Whichever heard first destroyed the other, which then heard nothing.
    EXPECT_EQ(calls, 1);
    // Compares two truth values: exactly one of the references must now equal null. Both variables
    // still hold their references, so null here means the object was destroyed.
    EXPECT_NE(floor == nullptr, box == nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

}  // namespace
