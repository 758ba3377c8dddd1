// OnMouseDown / OnMouseUp / OnMouseUpAsButton reach the object under the pointer, as a
// picker finds it.
#include "tests/engine/input/InputFixture.h"

namespace {

using engine::GameObject;
using engine::InputSimulator;
using engine::Ref;
using engine::Vector2;
using Strings = std::vector<std::string>;

class ClickRecorder : public engine::Behaviour {
public:
    // Not owned, and must be set before the first event arrives, because Note uses it unchecked.
    Strings* events = nullptr;
    void OnMouseDown() override { Note("Down"); }
    void OnMouseUp() override { Note("Up"); }
    void OnMouseUpAsButton() override { Note("UpAsButton"); }

private:
    // Writes "Object.Event", so one list shows both who was told and in what order.
    void Note(const char* what) { events->push_back(gameObjectPtr()->name + "." + what); }
};

class MouseEventsTest : public InputTest {
protected:
    void SetUp() override {
        // Must come first: the base SetUp clears the picker that is installed below.
        InputTest::SetUp();
        button = Make("Button");
        // The fake picker: the button fills the left half of the screen.
        engine::MouseEvents::SetPicker([this](const Vector2& point) -> GameObject* {
            // On the 800 px wide screen, x = 100 hits the button and x = 600 hits nothing; null
            // stands for nothing there.
            return point.x < 400 ? button.get() : nullptr;
        });
    }
    // Points each recorder at the fixture's one list, so events from several objects keep their
    // common order.
    Ref<GameObject> Make(const std::string& name) {
        Ref<GameObject> object = GameObject::Create(name);
        object->AddComponent<ClickRecorder>()->events = &events;
        return object;
    }

    Ref<GameObject> button;
    Strings events;
};

TEST_F(MouseEventsTest, ClickOnTheObjectIsDownUpAndUpAsButton) {
    InputSimulator::MouseMove(Vector2(100, 100));
    InputSimulator::MouseButton(0, true);
    Frame();
    EXPECT_EQ(events, (Strings{"Button.Down"}));
    Frame();
    // Both release events arrive in the same frame, Up before UpAsButton.
    InputSimulator::MouseButton(0, false);
    Frame();
    EXPECT_EQ(events, (Strings{"Button.Down", "Button.Up", "Button.UpAsButton"}));
}

TEST_F(MouseEventsTest, ReleaseAwayFromTheObjectIsOnlyUp) {
    // The press is at x = 100 and the release at x = 600, where the picker finds nothing. Up still
    // goes to the object that was pressed; UpAsButton also needs the release to be over it.
    InputSimulator::Drag(Vector2(100, 100), Vector2(600, 100), 2);
    Frame(4);
    EXPECT_EQ(events, (Strings{"Button.Down", "Button.Up"}));
}

TEST_F(MouseEventsTest, TapReachesTheObjectThroughTouchEmulation) {
    // No mouse event is queued: the finger acts as button 0, with the press in the first frame and
    // the release in the second.
    InputSimulator::Tap(Vector2(50, 50));
    Frame(2);
    EXPECT_EQ(events, (Strings{"Button.Down", "Button.Up", "Button.UpAsButton"}));
}

TEST_F(MouseEventsTest, PressOnNothingSendsNothing) {
    InputSimulator::Tap(Vector2(700, 50));
    Frame(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(MouseEventsTest, DisabledBehavioursAndDestroyedTargetsAreSkipped) {
    // The picker still finds the object, but its disabled behaviour is passed over.
    button->GetComponent<ClickRecorder>()->SetEnabled(false);
    InputSimulator::Tap(Vector2(50, 50));
    Frame(2);
    EXPECT_TRUE(events.empty());

    button->GetComponent<ClickRecorder>()->SetEnabled(true);
    InputSimulator::MouseMove(Vector2(50, 50));
    InputSimulator::MouseButton(0, true);
    Frame();
    // Destroyed between press and release, so the remembered target is gone and no Up follows.
    engine::Object::DestroyImmediate(button);
    InputSimulator::MouseButton(0, false);
    Frame();
    EXPECT_EQ(events, (Strings{"Button.Down"}));
}

TEST_F(MouseEventsTest, AnObjectMadeLateInTheLastFrameStartsBeforeItHearsOfAPress) {
    // Adds its start to the same list, which makes the order of start and press visible.
    class StartRecorder : public ClickRecorder {
    public:
        void Start() override { events->push_back("Late.Start"); }
    };
    Frame();
    // Made after this frame's starts ran, as an update or a routine would make it.
    Ref<GameObject> late = GameObject::Create("Late");
    late->AddComponent<StartRecorder>()->events = &events;
    // This picker answers with the new object everywhere. It holds a reference to a local, so it
    // must not be called after the test body ends; TearDown removes it.
    engine::MouseEvents::SetPicker([&late](const Vector2&) { return late.get(); });
    InputSimulator::Tap(Vector2(50, 50));
    // A single frame: the object's start and the press fall in it, and the tap's release is left
    // for a later one.
    Frame();
    EXPECT_EQ(events, (Strings{"Late.Start", "Late.Down"}));
}

TEST_F(MouseEventsTest, AnExceptionInAHandlerIsLoggedAndTheFrameGoesOn) {
    class Throwing : public engine::Behaviour {
    public:
        // The exception is logged, and the object stays the pressed target, so the release events
        // still reach the recorder beside it.
        void OnMouseDown() override { throw std::runtime_error("boom"); }
    };
    button->AddComponent<Throwing>();
    InputSimulator::Tap(Vector2(50, 50));
    Frame(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "boom"));
    EXPECT_EQ(events, (Strings{"Button.Down", "Button.Up", "Button.UpAsButton"}));
}

}  // namespace
