// Destroy paths that once read freed memory or leaked a routine frame. Each case is small
// and only meaningful under AddressSanitizer / LeakSanitizer, which the test build uses.
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

class Plain : public Behaviour {};

// A shared asset of the core library alone.
class Note : public Object {
public:
    explicit Note(NewKey key) : Object(key) {}
    Note(const Note&) = delete;
};

// Destroys another object from its Start.
class StartKiller : public Behaviour {
public:
    // A strong test of the start pass: this object may itself hold a behaviour that has not
    // started yet.
    Ref<GameObject> victim;
    void Start() override { DestroyImmediate(victim); }
};

// Destroys a target at once from its OnDestroy (its own object, a parent, itself).
class DestroyKiller : public Behaviour {
public:
    // Held as a plain Object, so one field can name a game object or a component, this one
    // included.
    Ref<Object> target;
    void OnDestroy() override {
        if (target) {
            // The handle moves to the stack first. The call below may end this very behaviour, so
            // it works from a local and nothing of the behaviour is read after it.
            Ref<Object> once = std::move(target);
            DestroyImmediate(once);
        }
    }
};

// Counts live copies; a routine frame that keeps one as a parameter holds it until the
// frame is destroyed.
struct Sentinel {
    // One count for the whole program, so a copy leaked by an earlier use would also keep a later
    // check from reaching zero.
    static int& Live() {
        static int live = 0;
        return live;
    }
    Sentinel() { ++Live(); }
    // Copies must be counted because the destructor counts down for each of them; without this the
    // total would fall below zero as soon as a copied parameter died. No move constructor is
    // declared, so moves come through here as well.
    Sentinel(const Sentinel&) { ++Live(); }
    ~Sentinel() { --Live(); }
};

class Yielder : public Behaviour {
public:
    // The parameter has no name and is never read, yet it belongs to the routine's frame and dies
    // with it. That makes the frame's lifetime visible from outside.
    static Coroutine Inner(Sentinel) { co_yield nullptr; }
    Coroutine StopsThenYieldsNested() {
        // Stops the routine that is executing this line. It still runs on to the yield, so the
        // nested frame is created only after its parent was stopped, and it must be destroyed all
        // the same.
        StopAllCoroutines();
        co_yield Inner(Sentinel());
    }
};

class DestroySafetyTest : public CoreTest {
protected:
    void TearDown() override {
        CoreTest::TearDown();
        // Scene builders are registered by name outside the world, so they are dropped here to
        // keep "Empty" from reaching a later test.
        SceneManager::ClearRegistry();
    }
};

}  // namespace

TEST_F(DestroySafetyTest, DestroyThenDestroyImmediateInTheSameFrame) {
    Ref<GameObject> object = GameObject::Create("Twice");
    Destroy(object);
    // The entry queued above is still pending, so the frame below meets a request for an object
    // that is already gone.
    DestroyImmediate(object);
    Frame();
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(World::Get().objects().count(), 0u);
}

TEST_F(DestroySafetyTest, DestroyChildThenItsParentAtOnce) {
    Ref<GameObject> parent = GameObject::Create("Parent");
    Ref<GameObject> child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    Ref<Plain> component = child->AddComponent<Plain>();
    // Two requests wait in the queue, a component and the object that holds it, when the parent
    // takes both away at once. The frame then has to pass over both.
    Destroy(component);
    Destroy(child);
    DestroyImmediate(parent);
    Frame();
    EXPECT_EQ(World::Get().objects().count(), 0u);
}

TEST_F(DestroySafetyTest, DestroyAssetWhoseLastRefGoesBeforeTheFrameEnds) {
    {
        Ref<Note> note = New<Note>();
        // The local handle is the only one the test keeps, so the asset loses it at the closing
        // brace while its destroy is still queued.
        Destroy(note);
    }
    Frame();
    // Nothing is left to compare: getting through the frame without a memory error is the result.
    SUCCEED();
}

TEST_F(DestroySafetyTest, ResetAfterDestroy) {
    Ref<GameObject> object = GameObject::Create("Queued");
    Destroy(object);
    // No frame runs between the two calls, so the reset happens with a destroy still pending.
    Player::ResetWorld();
    EXPECT_EQ(World::Get().objects().count(), 0u);
}

TEST_F(DestroySafetyTest, LoadSceneNowAfterDestroy) {
    SceneManager::RegisterScene("Empty", [] { GameObject::Create("Fresh"); });
    Ref<GameObject> object = GameObject::Create("Queued");
    Destroy(object);
    SceneManager::LoadSceneNow("Empty");
    Frame();
    EXPECT_TRUE(GameObject::Find("Fresh"));
    // One object remains, the "Fresh" built by the scene; the queued one is gone, whether by the
    // load or by its own request.
    EXPECT_EQ(World::Get().objects().count(), 1u);
}

TEST_F(DestroySafetyTest, StartDestroysABehaviourWaitingToStart) {
    Ref<GameObject> waiting = GameObject::Create("Waiting");
    // Disabled, so its Start is still outstanding when the killer's Start destroys the object.
    waiting->AddComponent<Plain>()->SetEnabled(false);
    auto killer = GameObject::Create("Killer")->AddComponent<StartKiller>();
    killer->victim = waiting;
    Frame(2);
    EXPECT_EQ(waiting, nullptr);
}

TEST_F(DestroySafetyTest, OnDestroyDestroysItsOwnObjectAtOnce) {
    Ref<GameObject> object = GameObject::Create("Self");
    // Destroying the object runs this OnDestroy, which asks for the same object again while the
    // first destroy is under way. The second component is added after it, so there is more to take
    // down once the inner call returns.
    object->AddComponent<DestroyKiller>()->target = object;
    object->AddComponent<Plain>();
    DestroyImmediate(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(World::Get().objects().count(), 0u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "DestroyImmediate of 'Self' during another"));
}

TEST_F(DestroySafetyTest, ChildOnDestroyDestroysTheParentAtOnce) {
    Ref<GameObject> parent = GameObject::Create("Parent");
    for (const char* name : {"First", "Second"}) {
        Ref<GameObject> child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform());
        // Both children aim at the parent, so the request is repeated from inside the parent's own
        // teardown, the first time with a sibling possibly still to be handled.
        child->AddComponent<DestroyKiller>()->target = parent;
    }
    DestroyImmediate(parent);
    Frame();
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(World::Get().objects().count(), 0u);
}

TEST_F(DestroySafetyTest, ComponentOnDestroyDestroysItselfOrItsObjectAtOnce) {
    Ref<GameObject> object = GameObject::Create("Holder");
    auto self = object->AddComponent<DestroyKiller>();
    // The behaviour holds a handle to itself, and its OnDestroy asks for its own destruction a
    // second time.
    self->target = self;
    DestroyImmediate(self);
    EXPECT_EQ(self, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "'Holder' (DestroyKiller) during another"));
    // The object outlived its first component, so it can serve the other case: destroying a
    // component whose OnDestroy asks for the owner. The owner is checked only after a frame has
    // passed.
    auto owner = object->AddComponent<DestroyKiller>();
    owner->target = object;
    DestroyImmediate(owner);
    Frame();
    EXPECT_EQ(object, nullptr);
}

TEST_F(DestroySafetyTest, RoutineStoppedInTheStepThatYieldsANestedRoutine) {
    auto yielder = GameObject::Create("Yielder")->AddComponent<Yielder>();
    yielder->StartCoroutine(yielder->StopsThenYieldsNested());
    Frame();
    // Zero means that both the temporary passed to Inner and the copy kept in the nested frame
    // were destroyed.
    EXPECT_EQ(Sentinel::Live(), 0) << "the nested frame was not destroyed";
    EXPECT_EQ(World::Get().routines().count(), 0u);
}
