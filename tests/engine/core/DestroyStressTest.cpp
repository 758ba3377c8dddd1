// Ten thousand frames of random destroys (queued, at once, from OnDestroy and Start),
// scene loads and routines stopped mid-flight, seeded so a failure replays. Its worth is
// under AddressSanitizer: every path must stay clean, not just these asserts.
#include <random>

#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

constexpr int kFrames = 10000;
// Limits only the spawning in the main loop. Scene builds and objects born in OnDestroy do not
// look at it, so the real count may go above it.
constexpr std::size_t kMostObjects = 120;

struct Chaos {
    // Every draw comes from this one generator, so adding, removing or reordering a single Roll
    // changes the whole run after it. The distribution's results also depend on the standard
    // library, so a replay needs the same one.
    std::mt19937 random{20261219};
    int loads = 0;
    int stops = 0;
    int destroys = 0;

    // Gives 0 to sides - 1. At least one side is needed, since the distribution requires its lower
    // bound not to exceed the upper.
    int Roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random); }
    // Chance(30) holds for the rolls 0 to 29, so 0 never succeeds and 100 always does.
    bool Chance(int percent) { return Roll(100) < percent; }

    // A random live object, or null when there is none.
    Ref<GameObject> AnyObject() {
        std::vector<Ref<GameObject>> all;
        World::Get().objects().ForEach([&](GameObject* object) { all.emplace_back(object); });
        // The empty case must be caught before the draw, because Roll(0) would ask for a number
        // between 0 and -1.
        return all.empty() ? Ref<GameObject>() : all[Roll(static_cast<int>(all.size()))];
    }
    void DestroySomething() {
        Ref<GameObject> victim = AnyObject();
        if (!victim) {
            return;
        }
        // Counts attempts on a live victim, whatever the roll picks; an object without behaviours
        // counts even though case 2 then does nothing.
        ++destroys;
        switch (Roll(4)) {
            case 0:
                DestroyImmediate(victim);
                break;
            case 1:
                // Delays of 0, 0.05, 0.10 or 0.15 seconds, so some requests are still waiting when
                // their target goes by another path.
                Destroy(victim, 0.05f * Roll(4));
                break;
            case 2:
                if (auto components = victim->GetComponents<Behaviour>(); !components.empty()) {
                    Destroy(components.front());
                }
                break;
            default:
                Destroy(victim);
                break;
        }
    }
};

// Points at the running fixture's state, through which behaviours share its generator and
// counters. It is valid only between SetUp and TearDown.
Chaos* chaos = nullptr;

class Wanderer : public Behaviour {
public:
    Coroutine Inner(int depth) {
        co_yield nullptr;
        // The depth falls with each level, so Inner(2) nests at most two more routines below
        // itself.
        if (depth > 0 && chaos->Chance(50)) {
            co_yield Inner(depth - 1);
        }
        if (chaos->Chance(10)) {
            // Last statement of the routine: the victim may be the object that runs it, so nothing
            // of the behaviour may be used afterwards.
            chaos->DestroySomething();
        }
    }
    Coroutine Wander() {
        // Never returns by itself; the routine ends only when it is stopped or its frame is
        // destroyed.
        for (;;) {
            switch (chaos->Roll(6)) {
                case 0:
                    co_yield nullptr;
                    break;
                case 1:
                    co_yield WaitForSeconds(0.03f);
                    break;
                case 2:
                    co_yield Inner(2);
                    break;
                case 3:
                    co_yield WaitForEndOfFrame();
                    break;
                case 4:
                    co_yield WaitForFixedUpdate();
                    break;
                default:
                    if (chaos->Chance(20)) {
                        ++chaos->stops;
                        StopAllCoroutines();  // stopped in the step that yields below
                    }
                    co_yield Inner(1);
                    break;
            }
            if (chaos->Chance(3)) {
                // May take this very behaviour: touch nothing of it before the yield.
                chaos->DestroySomething();
                co_yield nullptr;
            }
        }
    }

    void Start() override {
        // Started with a name and kept by handle, so Update can stop it either way.
        handle = StartCoroutine(Wander(), "Wander");
        if (chaos->Chance(30)) {
            // The lambda captures nothing, so it does not depend on this behaviour's memory when
            // it runs.
            Invoke([] { chaos->DestroySomething(); }, 0.02f * chaos->Roll(5));
        }
        if (chaos->Chance(10)) {
            chaos->DestroySomething();  // last: it may take this behaviour
        }
    }
    void Update() override {
        if (!chaos->Chance(2)) {
            return;
        }
        ++chaos->stops;
        switch (chaos->Roll(3)) {
            case 0:
                StopCoroutine(handle);
                break;
            case 1:
                StopCoroutine("Wander");
                break;
            default:
                StopAllCoroutines();
                break;
        }
        // The stop may have found an inactive object's last update, so a fresh routine is started
        // only where the object is still active.
        if (gameObjectPtr()->activeInHierarchy()) {
            handle = StartCoroutine(Wander(), "Wander");
        }
    }
    void OnDestroy() override {
        if (chaos->Chance(15)) {
            chaos->DestroySomething();
        }
        if (chaos->Chance(5)) {
            // Comes to life while another object is being destroyed, possibly during a load or the
            // final reset, which must cope with newcomers.
            GameObject::Create("Born in OnDestroy")->AddComponent<Wanderer>();
        }
    }

    CoroutineHandle handle;
};

void Spawn(const Ref<Transform>& parent) {
    Ref<GameObject> object = GameObject::Create("Piece");
    if (parent) {
        object->transform()->SetParent(parent);
    }
    // The component is added after the parenting, so it may join an object that sits under an
    // inactive parent.
    auto wanderer = object->AddComponent<Wanderer>();
    if (chaos->Chance(10)) {
        wanderer->SetEnabled(false);
    }
}

void BuildScene() {
    // Four groups of six pieces, 28 objects with the groups themselves, well below the spawning
    // limit.
    for (int root = 0; root < 4; ++root) {
        Ref<GameObject> group = GameObject::Create("Group");
        for (int i = 0; i < 6; ++i) {
            Spawn(group->transform());
        }
    }
}

class DestroyStressTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        chaos = &state;
        SceneManager::RegisterScene("Stress", BuildScene);
    }
    void TearDown() override {
        CoreTest::TearDown();
        SceneManager::ClearRegistry();
        // Cleared after the base teardown, since an OnDestroy that runs there still reads it.
        chaos = nullptr;
    }
    Chaos state;
};

}  // namespace

TEST_F(DestroyStressTest, TenThousandFramesOfRandomDestroysLoadsAndStops) {
    SceneManager::LoadSceneNow("Stress");
    for (int frame = 0; frame < kFrames; ++frame) {
        if (World::Get().objects().count() < kMostObjects && state.Chance(40)) {
            // Half the spawns aim for a random parent, which lets trees grow deep; with no live
            // object the null handle leads to a root object instead.
            Ref<GameObject> parent = state.Chance(50) ? state.AnyObject() : Ref<GameObject>();
            Spawn(parent ? parent->transform() : Ref<Transform>());
        }
        if (state.Chance(30)) {
            state.DestroySomething();
        }
        if (state.Chance(5)) {
            if (Ref<GameObject> object = state.AnyObject()) {
                object->SetActive(!object->activeSelf());
            }
        }
        if (state.Chance(1)) {
            ++state.loads;
            if (state.Chance(50)) {
                // This load waits for the end of the frame, while the other branch replaces the
                // scene on the spot.
                SceneManager::LoadScene("Stress");
            } else {
                state.DestroySomething();  // queued, then the load takes everything
                SceneManager::LoadSceneNow("Stress");
            }
        }
        Frame();
    }
    // The run did what it says, many times over.
    EXPECT_GT(state.loads, 50);
    // The loop alone expects about 100 loads (1% of 10000 frames) and 3000 destroys (30%), with
    // the wanderers adding more. Stops come from the wanderers only, so this bound also shows that
    // they kept running.
    EXPECT_GT(state.stops, 500);
    EXPECT_GT(state.destroys, 3000);
    Player::ResetWorld();
    EXPECT_EQ(World::Get().objects().count(), 0u);
    EXPECT_EQ(World::Get().routines().count(), 0u);
}
