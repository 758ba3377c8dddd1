// The physics world follows only the transforms that changed: colliders moved through a
// parent, moved between two queries of one frame, re-enabled after moving, destroyed or
// reparented while their move is still pending, and a body moved by code.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SceneQueries.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Ref;
using engine::Vector3;

class PhysicsSyncTest : public physicstest::PhysicsTest {
protected:
    // The collider first hit by a ray down onto (x, z), or null.
    static engine::Collider* HitDown(float x, float z, float* height = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(x, 50.0f, z), Vector3::down(), hit)) {
            return nullptr;
        }
        if (height) {
            *height = hit.point.y;
        }
        return hit.collider.get();
    }
    static bool InBoxCandidates(const engine::Collider* collider, const Vector3& at) {
        for (engine::Collider* found : engine::queries::BoxCandidates(at - Vector3::one() * 0.1f,
                                                                      at + Vector3::one() * 0.1f)) {
            if (found == collider) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PhysicsSyncTest, AColliderMovedByAnAncestorIsFoundAtItsNewPlace) {
    struct Case {
        const char* name;
        std::function<void(engine::Transform&, engine::Transform&)> move;  // (grand, parent)
        Vector3 expected;  // the box's centre afterwards
    };
    const Case cases[] = {
        {"parent moves",
         [](auto&, auto& parent) {
             parent.SetLocalPosition({6, 0, 0});
         },
         {6, 0, 0}},
        {"grandparent moves",
         [](auto& grand, auto&) {
             grand.SetPosition({0, 0, 8});
         },
         {3, 0, 8}},
        {"grandparent turns",
         [](auto& grand, auto&) {
             grand.SetPosition({0, 0, 0});
             grand.SetRotation(Quaternion::Euler(0, 90, 0));
         },
         {0, 0, -3}},
        {"both move, the child read in between",
         [](auto& grand, auto& parent) {
             grand.SetPosition({4, 0, 0});
             (void)parent.GetChild(0)->position();
             parent.SetLocalPosition({0, 0, 4});
         },
         {4, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        auto grand = GameObject::Create("Grand");
        auto parent = GameObject::Create("Parent");
        parent->transform()->SetParent(grand->transform());
        parent->transform()->SetLocalPosition({3, 0, 0});
        auto box = Box("Box", {0, 0, 0});
        box->transform()->SetParent(parent->transform(), false);
        ASSERT_EQ(HitDown(3, 0), box.get());

        c.move(*grand->transform(), *parent->transform());
        EXPECT_EQ(HitDown(3, 0), nullptr);
        EXPECT_EQ(HitDown(c.expected.x, c.expected.z), box.get());
        EXPECT_TRUE(InBoxCandidates(box.get(), c.expected));
        EXPECT_FALSE(InBoxCandidates(box.get(), {3, 0, 0}));
    }
}

TEST_F(PhysicsSyncTest, MovesBetweenQueriesOfOneFrameAreEachSeen) {
    auto box = Box("Box", {0, 0, 0});
    auto other = Box("Other", {10, 0, 0});
    float height = 0.0f;
    ASSERT_EQ(HitDown(0, 0, &height), box.get());

    box->transform()->SetPosition({0, 2, 0});
    ASSERT_EQ(HitDown(0, 0, &height), box.get());
    EXPECT_NEAR(height, 2.5f, 1e-5f);
    // Back to where it was at the frame's start: still a change since the last query.
    box->transform()->SetPosition({0, 0, 0});
    ASSERT_EQ(HitDown(0, 0, &height), box.get());
    EXPECT_NEAR(height, 0.5f, 1e-5f);
    // A query on one collider leaves nothing stale for the next scene query.
    box->transform()->SetPosition({5, 0, 0});
    EXPECT_NEAR(box->bounds().center.x, 5.0f, 1e-5f);
    EXPECT_EQ(HitDown(5, 0), box.get());
    EXPECT_EQ(HitDown(0, 0), nullptr);
    // A frame in between, then the other one moves onto the first one's old place.
    Simulate(0.02f);
    other->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(HitDown(0, 0), other.get());
    EXPECT_EQ(HitDown(5, 0), box.get());
}

TEST_F(PhysicsSyncTest, ACollidersMovedWhileOffAreFoundAtTheirNewPlaceWhenBackOn) {
    auto box = Box("Box", {0, 0, 0});
    auto holder = GameObject::Create("Holder");
    auto held = Box("Held", {0, 0, 6});
    held->transform()->SetParent(holder->transform());
    ASSERT_EQ(HitDown(0, 0), box.get());
    ASSERT_EQ(HitDown(0, 6), held.get());

    box->SetEnabled(false);
    holder->SetActive(false);
    box->transform()->SetPosition({0, 0, -6});
    holder->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(HitDown(0, -6), nullptr);
    EXPECT_EQ(HitDown(3, 6), nullptr);
    box->SetEnabled(true);
    holder->SetActive(true);
    EXPECT_EQ(HitDown(0, -6), box.get());
    EXPECT_EQ(HitDown(3, 6), held.get());
    EXPECT_EQ(HitDown(0, 0), nullptr);
    EXPECT_EQ(HitDown(0, 6), nullptr);
}

TEST_F(PhysicsSyncTest, DestroyingWhatHasAPendingMoveLeavesTheRestFollowing) {
    auto stays = Box("Stays", {0, 0, 0});
    auto gone = Box("Gone", {4, 0, 0});
    auto partGone = Box("PartGone", {8, 0, 0});
    auto second = partGone->gameObject()->AddComponent<BoxCollider>();
    second->SetCenter({0, 0, 2});
    ASSERT_EQ(HitDown(4, 0), gone.get());
    ASSERT_EQ(HitDown(8, 2), second.get());

    // Each moves, then goes (object, or one of two colliders) before any query.
    gone->transform()->SetPosition({4, 0, 4});
    partGone->transform()->SetPosition({8, 0, 4});
    stays->transform()->SetPosition({0, 0, 4});
    engine::DestroyImmediate(gone->gameObject());
    engine::DestroyImmediate(partGone);
    EXPECT_EQ(HitDown(4, 4), nullptr);
    EXPECT_EQ(HitDown(8, 6), second.get());
    EXPECT_EQ(HitDown(8, 4), nullptr);
    EXPECT_EQ(HitDown(0, 4), stays.get());

    // The object keeps moving after losing its first collider.
    second->transform()->SetPosition({-8, 0, 0});
    EXPECT_EQ(HitDown(-8, 2), second.get());
    Simulate(0.02f);
    EXPECT_EQ(HitDown(-8, 2), second.get());
}

TEST_F(PhysicsSyncTest, AReparentedColliderFollowsItsNewParent) {
    auto box = Box("Box", {0, 0, 0});
    auto first = GameObject::Create("First");
    auto second = GameObject::Create("Second");
    second->transform()->SetPosition({0, 0, 5});
    box->transform()->SetParent(first->transform());
    ASSERT_EQ(HitDown(0, 0), box.get());

    box->transform()->SetParent(second->transform(), false);
    EXPECT_EQ(HitDown(0, 5), box.get());
    // The old parent no longer moves it; the new one does.
    first->transform()->SetPosition({0, 0, -5});
    second->transform()->SetPosition({5, 0, 5});
    EXPECT_EQ(HitDown(0, -5), nullptr);
    EXPECT_EQ(HitDown(5, 5), box.get());

    // Under a body it becomes part of it, and falls with it.
    auto carrier = GameObject::Create("Carrier");
    carrier->transform()->SetPosition({-5, 4, 0});
    auto body = carrier->AddComponent<engine::Rigidbody>();
    box->transform()->SetParent(carrier->transform(), false);
    EXPECT_TRUE(box->attachedRigidbody() == body);
    EXPECT_EQ(HitDown(5, 5), nullptr);
    float height = 0.0f;
    ASSERT_EQ(HitDown(-5, 0, &height), box.get());
    EXPECT_NEAR(height, 4.5f, 1e-4f);
    Simulate(0.2f);
    ASSERT_EQ(HitDown(-5, 0, &height), box.get());
    EXPECT_LT(height, 4.3f);
}

TEST_F(PhysicsSyncTest, ABodyMovedByCodeBetweenStepsGoesThereKeepingItsSpeed) {
    Floor();
    auto cube = Box("Cube", {0, 10, 0});
    auto body = cube->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetVelocity({2, 0, 0});
    Simulate(0.1f);
    cube->transform()->SetPosition({-10, 10, 0});
    float height = 0.0f;
    ASSERT_EQ(HitDown(-10, 0, &height), cube.get());
    EXPECT_NEAR(height, 10.5f, 1e-4f);
    Simulate(0.1f);
    // 0.1 s at 2 m/s from -10, and falling still.
    EXPECT_NEAR(cube->transform()->position().x, -9.8f, 0.02f);
    EXPECT_LT(cube->transform()->position().y, 10.0f);
}

TEST_F(PhysicsSyncTest, AStaticMovedWhileNothingSimulatesIsWhereTheNextBodyMeetsIt) {
    auto floor = Floor();
    Simulate(0.1f);
    // Each round the floor moves while no body exists; then a body drops onto it.
    for (float top : {-3.0f, 2.0f}) {
        SCOPED_TRACE(top);
        floor->transform()->SetPosition({0.0f, top - 0.5f, 0.0f});
        Simulate(0.1f);
        auto cube = Box("Cube", {0.0f, top + 2.0f, 0.0f});
        cube->gameObject()->AddComponent<engine::Rigidbody>();
        Simulate(2.0f);
        EXPECT_NEAR(cube->transform()->position().y, top + 0.5f, 0.05f);
        engine::DestroyImmediate(cube->gameObject());
        Simulate(0.1f);
    }
}

TEST_F(PhysicsSyncTest, ATriggerMovedWhileNothingSimulatesTellsOfACharacterAtItsNewPlace) {
    class ZoneListener : public engine::Behaviour {
    public:
        void OnTriggerEnter(const Ref<engine::Collider>&) override { ++entered; }
        int entered = 0;
    };
    auto zone = Box("Zone", {0, 1, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto listener = zone->gameObject()->AddComponent<ZoneListener>();
    Simulate(0.1f);
    zone->transform()->SetPosition({8, 1, 0});
    Simulate(0.1f);
    auto walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({8, 1, 0});
    walker->AddComponent<engine::CharacterController>();
    Simulate(0.1f);
    EXPECT_EQ(listener->entered, 1);
}

TEST_F(PhysicsSyncTest, AGrownBoardAnswersForEveryPieceBeforeAndAfterMoves) {
    // Two batches, each large enough for the world to rebuild its query tree.
    std::vector<Ref<BoxCollider>> pieces;
    for (int batch = 0; batch < 2; ++batch) {
        for (int i = 0; i < 100; ++i) {
            int n = batch * 100 + i;
            pieces.push_back(Box("Piece", {(n % 20) * 2.0f, 0.0f, (n / 20) * 2.0f}));
        }
        for (std::size_t n = 0; n < pieces.size(); ++n) {
            ASSERT_EQ(HitDown((n % 20) * 2.0f, (n / 20) * 2.0f), pieces[n].get()) << n;
        }
    }
    // Every other piece steps half a cell along x.
    for (std::size_t n = 0; n < pieces.size(); n += 2) {
        pieces[n]->transform()->SetPosition({(n % 20) * 2.0f + 1.0f, 0.0f, (n / 20) * 2.0f});
    }
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        float x = (n % 20) * 2.0f + (n % 2 == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(HitDown(x, (n / 20) * 2.0f), pieces[n].get()) << n;
    }
    EXPECT_EQ(HitDown(-0.8f, 0.0f), nullptr);
}

}  // namespace
