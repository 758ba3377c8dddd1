/*
 * Pins down the order in which behaviours receive their messages, and how building, disabling and
 * exceptions affect it. Recorder adds an entry of object name and message to one shared list, so a
 * test clears that list before the step it wants to see. Time advances only through Frame,
 * Player::Step and Player::Run, which lets the Invoke case count calls at known moments.
 */
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

class Thrower : public Behaviour {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the tally shows how often the update was entered although
        // it never completes.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

TEST_F(CoreTest, FirstFrameRunsMessagesInEngineOrder) {
    Recorder::Events().clear();
    Ref<GameObject> object = GameObject::Create("R");
    object->AddComponent<Recorder>();
    // Created outside a frame and outside a build: woken at once.
    EXPECT_EQ(Recorder::Events(), (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    Recorder::Events().clear();
    Player::Step(0.02f);  // one fixed step of 0.02 s fits
    EXPECT_EQ(Recorder::Events(),
              (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    Recorder::Events().clear();
    // Disabling comes first, so OnDisable is due here; the later destroy must add OnDestroy
    // without a second OnDisable.
    object->SetActive(false);
    Destroy(object);
    Frame();
    EXPECT_EQ(Recorder::Events(), (std::vector<std::string>{"R.OnDisable", "R.OnDestroy"}));
}

TEST_F(CoreTest, PrefabTreeWakesAfterItIsBuiltAndInactiveObjectsWakeWhenActivated) {
    Recorder::Events().clear();
    auto prefab = New<Prefab>("Box", [] {
        Ref<GameObject> root = GameObject::Create("Root");
        root->AddComponent<Recorder>();
        Ref<GameObject> child = GameObject::Create("Child");
        child->transform()->SetParent(root->transform());
        child->AddComponent<Recorder>();
        child->SetActive(false);
        EXPECT_TRUE(Recorder::Events().empty()) << "nothing wakes while the tree is built";
        return root;
    });
    Ref<GameObject> made = Instantiate(prefab);
    EXPECT_EQ(made->name, "Box");
    // The events carry "Box", not "Root": the prefab's name is given to the root before it wakes.
    // The inactive child adds nothing yet.
    EXPECT_EQ(Recorder::Events(), (std::vector<std::string>{"Box.Awake", "Box.OnEnable"}));
    Recorder::Events().clear();
    made->transform()->GetChild(0)->gameObject()->SetActive(true);
    EXPECT_EQ(Recorder::Events(), (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
}

TEST_F(CoreTest, AnExceptionIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    auto thrower = GameObject::Create("Bad")->AddComponent<Thrower>();
    auto counter = GameObject::Create("Good")->AddComponent<Counter>();
    Frame(3);
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_EQ(counter->updates, 3);
    // One entry per frame, so a behaviour that throws is neither switched off nor run twice.
    EXPECT_EQ(log.Count(LogType::Exception), 3);
    EXPECT_TRUE(log.Contains(LogType::Exception, "Bad"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
}

TEST_F(CoreTest, DisabledBehaviourGetsNoUpdateAndStartWaitsForEnable) {
    auto counter = GameObject::Create("C")->AddComponent<Counter>();
    counter->SetEnabled(false);
    Frame(2);
    EXPECT_EQ(counter->updates, 0);
    EXPECT_FALSE(counter->started());
    counter->SetEnabled(true);
    Frame(2);
    EXPECT_TRUE(counter->started());
    // Two frames give two updates, so the first Update comes in the same frame as the delayed
    // Start.
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(CoreTest, InvokeRunsNamedMethodsAfterTheirDelay) {
    struct Caller : Behaviour {
        int calls = 0;
        void Awake() override {
            // Ties the name to a callable that Invoke can look up. Awake runs inside AddComponent
            // here, so the name is ready for the calls below.
            DefineMethod("Ping", [this] { ++calls; });
        }
    };
    auto caller = GameObject::Create("Caller")->AddComponent<Caller>();
    caller->Invoke("Ping", 0.5f);
    caller->InvokeRepeating("Ping", 1.0f, 0.25f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    // 29 frames reach 0.483 s, just short of the 0.5 s delay; the two after them reach 0.517 s.
    Player::Run(29, 1.0f / 60.0f);
    EXPECT_EQ(caller->calls, 0);
    Player::Run(2, 1.0f / 60.0f);
    EXPECT_EQ(caller->calls, 1);
    Player::Run(30, 1.0f / 60.0f);  // t = 1.02: first repeat
    EXPECT_EQ(caller->calls, 2);
    // Repeats fall due at 1.25 s and 1.5 s, both before 1.517 s, which takes the count from 2 to
    // 4.
    Player::Run(30, 1.0f / 60.0f);  // t = 1.52: two more
    EXPECT_EQ(caller->calls, 4);
    caller->CancelInvoke("Ping");
    Player::Run(60, 1.0f / 60.0f);
    EXPECT_EQ(caller->calls, 4);
}
