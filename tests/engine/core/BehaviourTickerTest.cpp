// The per-frame lists: a behaviour stays only in the lists of the messages it has, the
// lists keep start order through drop-outs and destruction, and a disabled behaviour keeps
// its place for when it is enabled again; a behaviour asleep until moved wakes at any change
// of its world matrix and at nothing else.
#include <functional>

#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

using Ticker = BehaviourTicker;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void Note(const Behaviour& behaviour, const char* message) {
    Calls().push_back(behaviour.gameObjectPtr()->name + "." + message);
}

class UpdateOnly : public Behaviour {
public:
    void Update() override { Note(*this, "Update"); }
};

class LateOnly : public Behaviour {
public:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

class NoFrameMessages : public Behaviour {
public:
    void Start() override { Note(*this, "Start"); }
};

// Destroys its victim, when it has one, at once from its Update.
class DestroysAtOnce : public Behaviour {
public:
    Ref<GameObject> victim;
    void Update() override {
        if (victim) {
            Note(*this, "Kill");
            DestroyImmediate(victim);
        }
    }
};

// Notes each Update, then sleeps until its object moves; LateUpdate goes on meanwhile.
class SleepsUntilMoved : public Behaviour {
public:
    int updates = 0;
    int lateUpdates = 0;
    void Update() override {
        ++updates;
        SleepUntilMoved();
    }
    void LateUpdate() override { ++lateUpdates; }
};

template <class T>
Ref<T> Make(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

TEST_F(CoreTest, EachMessageListKeepsOnlyTheBehavioursThatHaveIt) {
    Make<UpdateOnly>("U");
    Make<LateOnly>("L");
    Make<NoFrameMessages>("N");
    Ticker& ticker = World::Get().behaviours();
    // Starts all three; the default messages run once and drop out (OnGUI as the UI
    // system's dispatch calls it).
    Frame(2);
    ticker.ForEachWithOnGUI([](Behaviour& behaviour) { behaviour.OnGUI(); });
    struct Case {
        Ticker::Message message;
        std::size_t listed;
    };
    const Case cases[] = {{Ticker::FixedUpdateMessage, 0},
                          {Ticker::UpdateMessage, 1},
                          {Ticker::LateUpdateMessage, 1},
                          {Ticker::OnGUIMessage, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ticker.listed(c.message), c.listed) << "message " << c.message;
    }
    Calls().clear();
    Frame(2);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"U.Update", "L.LateUpdate", "U.Update", "L.LateUpdate"}));
}

TEST_F(CoreTest, UpdatesKeepStartOrderThroughDropOutsAndDestruction) {
    std::vector<Ref<GameObject>> objects;
    Ref<DestroysAtOnce> killer;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        Ref<GameObject> object = GameObject::Create(name);
        if (!killer) {
            killer = object->AddComponent<DestroysAtOnce>();
        }
        // No Update: each leaves a hole in the Update list.
        object->AddComponent<NoFrameMessages>();
        object->AddComponent<UpdateOnly>();
        objects.push_back(object);
    }
    Frame(2);
    Destroy(objects[1]);
    Frame();
    Calls().clear();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Update", "C.Update", "D.Update", "E.Update"}));
    // Destroyed at once by an earlier behaviour's Update: not called, nothing read of it.
    killer->victim = objects[3];
    Calls().clear();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Kill", "A.Update", "C.Update", "E.Update"}));
    Calls().clear();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Update", "C.Update", "E.Update"}));
}

TEST_F(CoreTest, ADisabledBehaviourTicksAgainInItsPlaceWhenEnabled) {
    Make<UpdateOnly>("First");
    auto second = Make<UpdateOnly>("Second");
    Make<UpdateOnly>("Third");
    Frame();
    second->SetEnabled(false);
    Calls().clear();
    Frame(3);
    EXPECT_EQ(Calls().size(), 6u);
    second->SetEnabled(true);
    Calls().clear();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First.Update", "Second.Update", "Third.Update"}));
}

TEST_F(CoreTest, ABehaviourAsleepUntilMovedWakesAtEveryChangeOfItsWorldMatrix) {
    struct Case {
        const char* change;
        std::function<void(Transform& own, Transform& grandparent, Transform& other)> apply;
        int updates;  // Update calls over the two frames after the change
    };
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&) {}, 0},
        {"read only",
         [](Transform& own, Transform& grandparent, Transform&) {
             (void)own.position();
             (void)grandparent.localToWorldMatrix();
         },
         0},
        {"own position",
         [](Transform& own, Transform&, Transform&) {
             own.SetLocalPosition({1, 0, 0});
         },
         1},
        {"own rotation",
         [](Transform& own, Transform&, Transform&) {
             own.SetLocalRotation(Quaternion::Euler(0, 30, 0));
         },
         1},
        {"own scale",
         [](Transform& own, Transform&, Transform&) {
             own.SetLocalScale({2, 2, 2});
         },
         1},
        {"grandparent moves",
         [](Transform&, Transform& grandparent, Transform&) {
             grandparent.SetPosition({0, 3, 0});
         },
         1},
        {"new parent",
         [](Transform& own, Transform&, Transform& other) {
             own.SetParent(Ref<Transform>(&other), true);
         },
         1},
        {"moved twice in a frame",
         [](Transform& own, Transform& grandparent, Transform&) {
             own.SetLocalPosition({1, 0, 0});
             grandparent.SetPosition({0, 3, 0});
         },
         1},
    };
    for (const Case& c : cases) {
        Player::ResetWorld();
        Ref<GameObject> grandparent = GameObject::Create("Grandparent");
        Ref<GameObject> parent = GameObject::Create("Parent");
        parent->transformPtr()->SetParent(grandparent->transform(), false);
        Ref<GameObject> other = GameObject::Create("Other");
        auto sleeper = Make<SleepsUntilMoved>("Sleeper");
        sleeper->transform()->SetParent(parent->transform(), false);
        Frame(3);
        ASSERT_EQ(sleeper->updates, 1) << c.change << ": asleep after its first Update";
        EXPECT_EQ(sleeper->lateUpdates, 3) << c.change;
        c.apply(*sleeper->transform(), *grandparent->transformPtr(), *other->transformPtr());
        Frame(2);
        EXPECT_EQ(sleeper->updates - 1, c.updates) << c.change;
        EXPECT_EQ(sleeper->lateUpdates, 5) << c.change;
    }
}

TEST_F(CoreTest, ASleeperDestroyedOrDisabledIsNotWokenIntoACall) {
    auto gone = Make<SleepsUntilMoved>("Gone");
    auto disabled = Make<SleepsUntilMoved>("Disabled");
    Frame();
    Ref<Transform> goneTransform = gone->transform();
    Destroy(gone);
    disabled->SetEnabled(false);
    Frame();
    // Moves wake a destroyed sleeper (its handle is null) and a disabled one.
    goneTransform->SetLocalPosition({1, 0, 0});
    disabled->transform()->SetLocalPosition({1, 0, 0});
    Frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(World::Get().behaviours().listed(Ticker::UpdateMessage), 1u);
    EXPECT_EQ(disabled->updates, 1) << "woken, but disabled";
    disabled->SetEnabled(true);
    Frame();
    EXPECT_EQ(disabled->updates, 2) << "enabled again: its woken Update runs";
}
