// The per-frame lists: a behaviour stays only in the lists of the messages it has, the
// lists keep start order through drop-outs and destruction, and a disabled behaviour keeps
// its place for when it is enabled again.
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
