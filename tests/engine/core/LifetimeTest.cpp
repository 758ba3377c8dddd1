/*
 * Drives objects, components, shared assets and scenes through creation, destruction and loading,
 * and checks what the handles to them report afterwards. A queued Destroy leaves handles set until
 * Frame has run, while DestroyImmediate clears them at once. Later cases cover lookups by tag,
 * path and component, and cloning. The singleton's handle and the scene registry are static state
 * beyond a single test, so the tests that use them clear them before and after.
 */
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

class Plain : public Behaviour {};

class Singleton : public Behaviour {
public:
    // Returns a reference to the static handle, so Awake can claim it and a test can put it back
    // to null.
    static Ref<Singleton>& Instance() {
        static Ref<Singleton> instance;
        return instance;
    }
    void Awake() override {
        // A handle to a destroyed object reads as null, so a dead first instance gives up its
        // place to the next one. The second comparison lets the same behaviour through if it
        // already holds the place.
        if (Instance() && Instance() != this) {
            // Only queued, so the copy still exists until the end of a frame. Returning here keeps
            // it from taking the shared handle.
            Destroy(gameObject());
            return;
        }
        Instance() = Ref<Singleton>(this);
        DontDestroyOnLoad(gameObject());
    }
};

}  // namespace

TEST_F(CoreTest, HandlesGoNullAtTheEndOfTheFrameAndThrowWhenUsed) {
    Ref<GameObject> object = GameObject::Create("Doomed");
    // Handles to the component and the transform are taken too: neither is destroyed by name, yet
    // both must go null with their object.
    Ref<Plain> component = object->AddComponent<Plain>();
    Ref<Transform> transform = object->transform();
    Destroy(object);
    EXPECT_TRUE(object) << "Destroy waits for the end of the frame";
    Frame();
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(component == nullptr);
    EXPECT_TRUE(transform == nullptr);
    // Using a dead handle raises an exception that can be caught, instead of reading a freed
    // object.
    EXPECT_THROW(object->SetActive(false), NullReferenceException);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST_F(CoreTest, DestroyImmediateTakesChildrenAtOnce) {
    Ref<GameObject> parent = GameObject::Create("Parent");
    Ref<GameObject> child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    // Only the parent is named; the child goes because it hangs below it, and no frame is needed.
    DestroyImmediate(parent);
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(World::Get().objects().count(), 0u);
}

TEST_F(CoreTest, DestroyedComponentLeavesItsObject) {
    Ref<GameObject> object = GameObject::Create("Holder");
    Ref<Plain> component = object->AddComponent<Plain>();
    Destroy(component);
    Frame();
    EXPECT_EQ(component, nullptr);
    EXPECT_TRUE(object);
    // A null handle alone would not prove removal, so the object's own lookup is asked as well.
    EXPECT_EQ(object->GetComponent<Plain>(), nullptr);
}

TEST_F(CoreTest, SharedAssetsLiveWhileHeldAndDieForEveryHolderOnDestroy) {
    Ref<TextAsset> first = New<TextAsset>("notes", "hello");
    Ref<TextAsset> second = first;
    // Drops one of two holders, which must leave the asset alive for the other.
    first = nullptr;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(), "hello");
    Ref<TextAsset> third = second;
    DestroyImmediate(second);
    EXPECT_EQ(second, nullptr);
    // This handle was never passed to the destroy call, yet it goes null too: a destroy ends the
    // asset for all its holders, however many remain.
    EXPECT_EQ(third, nullptr);
}

TEST_F(CoreTest, ALaterSingletonCopyDestroysItselfAndTheFirstSurvivesALoad) {
    // Starts from an empty slot; otherwise an instance left from before could make "Keeper"
    // destroy itself as a copy.
    Singleton::Instance() = nullptr;
    SceneManager::ClearRegistry();
    SceneManager::RegisterScene("First",
                                [] { GameObject::Create("Keeper")->AddComponent<Singleton>(); });
    SceneManager::RegisterScene("Second", [] {
        GameObject::Create("Copy")->AddComponent<Singleton>();
        GameObject::Create("Local");
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    Ref<Singleton> first = Singleton::Instance();
    ASSERT_TRUE(first);
    // Created outside any scene builder and not marked to be kept, so the next load must take it
    // along with the scene.
    GameObject::Create("SceneOnly");

    SceneManager::LoadScene("Second");
    Frame();  // the load happens at the end of the frame
    Frame();  // the copy's Destroy lands at the end of this one
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_TRUE(first) << "the kept object survives the load";
    // The copy's Awake ran during the load and returned early, so the handle still names the
    // behaviour from the first scene.
    EXPECT_EQ(Singleton::Instance(), first);
    EXPECT_EQ(GameObject::Find("SceneOnly"), nullptr);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    EXPECT_TRUE(GameObject::Find("Local"));
    EXPECT_TRUE(GameObject::Find("Keeper"));
    SceneManager::ClearRegistry();
    Singleton::Instance() = nullptr;
}

TEST_F(CoreTest, AResetWorldDropsTheLastWorldsRequestedLoad) {
    SceneManager::ClearRegistry();
    int builds = 0;
    SceneManager::RegisterScene("Other", [&] { ++builds; });
    SceneManager::LoadScene("Other");
    Player::ResetWorld();
    // Made in the new world. If the old request had survived the reset, the frame below would run
    // the builder and sweep this object away.
    Ref<GameObject> kept = GameObject::Create("Kept");
    Frame();
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(kept);
    // The registered lambda refers to the local counter, so it must not stay in the registry after
    // the test returns.
    SceneManager::ClearRegistry();
}

TEST_F(CoreTest, FindByTagKeepsCreationOrderAndSkipsInactive) {
    std::vector<std::string> names = {"a", "b", "c", "d"};
    for (const auto& name : names) {
        GameObject::Create(name)->tag = "Piece";
    }
    // The object keeps its tag while inactive; it is only left out of the list and the count,
    // giving a, b, d.
    GameObject::Find("c")->SetActive(false);
    auto found = GameObject::FindGameObjectsWithTag("Piece");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->name, "a");
    EXPECT_EQ(found[1]->name, "b");
    EXPECT_EQ(found[2]->name, "d");
    EXPECT_EQ(GameObject::CountWithTag("Piece"), 3u);
    // The first in creation order, and the first active one once it goes inactive.
    EXPECT_EQ(GameObject::FindWithTag("Piece")->name, "a");
    GameObject::Find("a")->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Piece")->name, "b");
    EXPECT_EQ(GameObject::CountWithTag("Piece"), 2u);
    EXPECT_EQ(GameObject::CountWithTag("Other"), 0u);
}

TEST_F(CoreTest, ComponentsInChildrenAreDepthFirstAndActiveOnly) {
    Ref<GameObject> root = GameObject::Create("root");
    Ref<GameObject> a = GameObject::Create("a");
    Ref<GameObject> a1 = GameObject::Create("a1");
    Ref<GameObject> b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    // Braces copy the handles, not the objects, so each component lands on the object the test
    // holds.
    for (auto& object : {root, a, a1, b}) {
        object->AddComponent<Plain>();
    }
    // The search includes the object it starts from, so the first entry is the root's own.
    // Depth-first puts a1 before b; going level by level would give b first.
    auto all = root->GetComponentsInChildren<Plain>();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1]->gameObject()->name, "a");
    EXPECT_EQ(all[2]->gameObject()->name, "a1");
    EXPECT_EQ(all[3]->gameObject()->name, "b");
    a->SetActive(false);
    // Leaves the root and b: a1 is active itself but hidden by its parent. Passing true counts
    // inactive objects too and brings back all four.
    EXPECT_EQ(root->GetComponentsInChildren<Plain>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Plain>(true).size(), 4u);
    EXPECT_EQ(GameObject::Find("root/a/a1"), nullptr) << "inactive objects are not found";
    // The search from a transform walks its children by name and still finds them while they are
    // inactive.
    EXPECT_TRUE(root->transform()->Find("a/a1"));
}

TEST_F(CoreTest, CloneCopiesTheTreeAndRemapsInnerReferences) {
    struct Pointer : Behaviour {
        Ref<Transform> target;
        int value = 0;
        // Called for the clone with a map from originals to copies. A target outside the cloned
        // tree has no entry and stays as it was.
        void RemapReferences(const CloneMap& map) override {
            if (auto it = map.find(target.get()); it != map.end()) {
                // The cast relies on a copy having the same type as its original, and the key
                // looked up here was a Transform.
                target = Ref<Transform>(static_cast<Transform*>(it->second));
            }
        }
    };
    Ref<GameObject> original = GameObject::Create("Piece");
    Ref<GameObject> part = GameObject::Create("Part");
    part->transform()->SetParent(original->transform());
    part->transform()->SetLocalPosition(Vector3(0, 1, 0));
    auto pointer = original->AddComponent<Pointer>();
    // Points inside the tree that is cloned; a plain member copy would leave the clone aiming at
    // the original's part.
    pointer->target = part->transform();
    pointer->value = 7;

    Ref<GameObject> copy = Instantiate(original, Vector3(5, 0, 0), Quaternion::identity());
    EXPECT_EQ(copy->name, "Piece (Clone)");
    auto copied = copy->GetComponent<Pointer>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->value, 7);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copied->target, copy->transform()->GetChild(0));
    // The copy's root stands at (5, 0, 0) and the part keeps its local offset (0, 1, 0), which
    // adds up to (5, 1, 0).
    EXPECT_EQ(copied->target->position(), Vector3(5, 1, 0));
}
