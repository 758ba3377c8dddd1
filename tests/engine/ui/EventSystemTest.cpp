// The event system: clicks, drags and hover reach the topmost graphic, and a pointer the
// UI took never reaches the scene's mouse messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/MouseEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIInputGate.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using uitest::UITest;

// A scene object that counts the mouse messages it gets.
class SceneTarget : public Behaviour {
public:
    // Presses, releases and full clicks are counted apart, so a test can tell a stray release from
    // a complete click that leaked through.
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
    void OnMouseUpAsButton() override { ++clicks; }
    int downs = 0;
    int ups = 0;
    int clicks = 0;
};

// Records every pointer event with what it carried.
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Holds copies of the event's values at the moment of the call, so later changes to the event
    // data cannot alter what was recorded.
    struct Entry {
        std::string kind;
        int pointerId;
        Vector2 position;
        Vector2 delta;
    };
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Add("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Add("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }
    // Joins the kinds in arrival order with single spaces, so one string comparison checks both
    // which events came and their order. With nothing recorded the result is an empty string.
    std::string Kinds() const {
        std::string out;
        for (const Entry& entry : entries) {
            // The separator is picked while out still lacks the new kind: the first entry gives
            // "enter", the second adds " down", and no space leads the string.
            out += (out.empty() ? "" : " ") + entry.kind;
        }
        return out;
    }
    std::vector<Entry> entries;

private:
    // All eight handlers end here, so an entry's index is its place in the overall event order
    // across kinds.
    void Add(const char* kind, const PointerEventData& e) {
        entries.push_back({kind, e.pointerId, e.position, e.delta});
    }
};

class EventSystemTest : public UITest {
protected:
    // Input and the simulator are reached through static calls rather than through the fixture, so
    // anything an earlier test left in them is cleared before this one starts.
    void SetUp() override {
        UITest::SetUp();
        Input::Reset();
        InputSimulator::Clear();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // A test's picker may hold a raw pointer to one of its scene objects. It is removed before
        // the base teardown, so that it cannot be called once that object is gone.
        MouseEvents::SetPicker(nullptr);
        Input::Reset();
        InputSimulator::Clear();
        UITest::TearDown();
    }
    // An image at a screen rect (pixels, origin bottom-left) on `parent`.
    Ref<Image> MakeImage(const std::string& name, const Rect& screen, Ref<Transform> parent = {}) {
        // A null parent means the canvas itself. The position given here is provisional and is
        // replaced below, once anchors and pivot are set.
        auto rect = MakeRect(name, parent ? parent : canvas->transform(), {0, 0},
                             {screen.width, screen.height});
        // With both anchors and the pivot at zero, the anchored position is the distance from the
        // parent's lower-left corner to the image's own. Under the canvas, screen pixels can then
        // be used as they are.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({screen.x, screen.y});
        if (parent && parent != canvas->transform()) {
            // Children here are placed relative to their parent's lower-left corner.
            Rect parentRect = parent->gameObjectPtr()->GetComponent<RectTransform>()->rect();
            // The parent's lower-left corner is its pivot position plus the offset in rect(), so
            // both are subtracted. For an item at x 150 in a viewport at x 100 whose pivot is its
            // corner, this gives 150 - 100 - 0 = 50.
            rect->SetAnchoredPosition({screen.x - parent->position().x - parentRect.x,
                                       screen.y - parent->position().y - parentRect.y});
        }
        return rect->gameObject()->AddComponent<Image>();
    }
    Ref<Canvas> canvas;
};

TEST_F(EventSystemTest, ButtonClickFiresOnceAndDoesNotReachTheScene) {
    // Real input: a simulated tap is a mouse-made touch, as on the desktop.
    EventSystem::SetPointerSource(nullptr);
    // The scene's picker would hit this object anywhere (no collider needed).
    auto scene = GameObject::Create("Scene object")->AddComponent<SceneTarget>();
    GameObject* sceneObject = scene->gameObjectPtr();
    // The picker ignores the position and names the scene object for every point, so only the
    // guard around it can keep a press on the button from reaching the scene.
    MouseEvents::SetPicker(
        UIInputGate::Guard([sceneObject](const Vector2&) { return sceneObject; }));

    auto image = MakeImage("Button", Rect(100, 100, 200, 80));
    auto button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // The point lies inside the button, which spans x 100 to 300 and y 100 to 180. The frames that
    // follow let the simulated tap go down, lift and be delivered before the counts are read.
    InputSimulator::Tap({150, 130});
    Frame(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->downs, 0);
    EXPECT_EQ(scene->ups, 0);
    EXPECT_EQ(scene->clicks, 0);

    // Outside the button the scene gets the tap and the button does not.
    InputSimulator::Tap({500, 400});
    Frame(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->downs, 1);
    EXPECT_EQ(scene->clicks, 1);

    // A mouse press is one touch: the button takes it, the scene does not.
    InputSimulator::MouseMove({200, 120});
    InputSimulator::MouseButton(0, true);
    Frame(2);
    InputSimulator::MouseButton(0, false);
    Frame(2);
    // The counts run on through the whole test: the button has its first tap plus this mouse
    // click, while the scene still has only the tap made outside. An unchanged ups shows that the
    // release stayed with the UI as well.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(scene->downs, 1);
    EXPECT_EQ(scene->ups, 1);
}

TEST_F(EventSystemTest, UIHoldsThePointerWhileItIsDown) {
    MakeImage("Panel", Rect(0, 0, 200, 200));
    pointer->Press(0, {50, 50});
    Frame();
    // Capture and hovering are separate questions. Capture depends on where the press began, while
    // IsPointerOverGameObject depends on where the pointer is now. Both hold here, and they part
    // once the pointer leaves the panel.
    EXPECT_TRUE(UIInputGate::IsPointerCaptured(0));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    // Dragged off the UI, it still belongs to it.
    pointer->Move(0, {600, 500});
    Frame();
    EXPECT_TRUE(UIInputGate::IsPointerCaptured(0));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
    // Capture outlasts the release by one frame, so scene code that asks during the frame of the
    // lift does not take the release for its own. Only the next frame gives the pointer up.
    pointer->Release(0);
    Frame();
    EXPECT_TRUE(UIInputGate::IsPointerCaptured(0)) << "still held in the frame it lifts";
    Frame();
    EXPECT_FALSE(UIInputGate::IsPointerCaptured(0));
    // A press that starts on the scene is not the UI's.
    pointer->Press(1, {600, 500});
    Frame();
    EXPECT_FALSE(UIInputGate::IsPointerCaptured(1));
    // This query takes a position and needs no press. The panel covers 0 to 200 on both axes, so
    // (10, 10) is over it and (300, 10) is to its right.
    EXPECT_TRUE(UIInputGate::IsPointerOverUI({10, 10}));
    EXPECT_FALSE(UIInputGate::IsPointerOverUI({300, 10}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameButton) {
    auto button =
        MakeImage("Button", Rect(100, 100, 100, 100))->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // The id returned here is the handle that RemoveListener needs further down, so it has to be
    // kept.
    auto id = button->onClick.AddListener([&] { ++clicks; });
    // The steps are given before any frame runs, and then as many frames are run as there were
    // steps: three here, four for the sequence with the extra move, two for a plain press and
    // release.
    pointer->Press(0, {150, 150});
    pointer->Move(0, {400, 400});
    pointer->Release(0);
    Frame(3);
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    // Out and back in before release still clicks.
    pointer->Press(0, {150, 150});
    pointer->Move(0, {400, 400});
    pointer->Move(0, {160, 160});
    pointer->Release(0);
    Frame(4);
    EXPECT_EQ(clicks, 1);

    // The pointer sequence is an ordinary click on the button, so the flag alone must stop the
    // listener.
    button->interactable = false;
    pointer->Press(0, {150, 150});
    pointer->Release(0);
    Frame(2);
    EXPECT_EQ(clicks, 1) << "not interactable";

    button->interactable = true;
    button->onClick.RemoveListener(id);
    int others = 0;
    // Both listeners raise the same counter, so a single click must bring it to 2. The removed
    // listener's count stays at 1 meanwhile, which shows that removal by id took out just that
    // one.
    button->onClick.AddListener([&] { ++others; });
    button->onClick.AddListener([&] { ++others; });
    pointer->Press(0, {150, 150});
    pointer->Release(0);
    Frame(2);
    EXPECT_EQ(clicks, 1) << "removed by id";
    EXPECT_EQ(others, 2);
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(EventSystemTest, TopmostGraphicWins) {
    auto back = MakeImage("Back", Rect(0, 0, 400, 400));
    auto front = MakeImage("Front", Rect(100, 100, 100, 100));
    // The point (150, 150) lies in both images, so the order decides. The point (50, 50) lies only
    // in the back one, which covers 0 to 400.
    EXPECT_EQ(UIRaycaster::RaycastTop({150, 150}).gameObject.get(), front->gameObjectPtr());
    EXPECT_EQ(UIRaycaster::RaycastTop({50, 50}).gameObject.get(), back->gameObjectPtr());

    // Later siblings draw over earlier ones.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(UIRaycaster::RaycastTop({150, 150}).gameObject.get(), back->gameObjectPtr());
    // Put back on top, so that the next check depends on raycastTarget alone and not on sibling
    // order.
    front->transform()->SetAsLastSibling();

    // Not a raycast target: the pointer goes through.
    front->raycastTarget = false;
    EXPECT_EQ(UIRaycaster::RaycastTop({150, 150}).gameObject.get(), back->gameObjectPtr());
    front->raycastTarget = true;

    // A canvas with a higher sorting order is on top whatever its hierarchy.
    auto popup = MakeCanvas("Popup", 5);
    auto popupRect = MakeRect("Dialog", popup->transform(), {0, 0}, {100, 100});
    popupRect->SetAnchorMin({0, 0});
    popupRect->SetAnchorMax({0, 0});
    popupRect->SetPivot({0, 0});
    popupRect->SetAnchoredPosition({120, 120});
    auto dialog = popupRect->gameObject()->AddComponent<Image>();
    EXPECT_EQ(UIRaycaster::RaycastTop({150, 150}).gameObject.get(), dialog->gameObjectPtr());
    auto all = UIRaycaster::RaycastAll({150, 150});
    // The hits come topmost first: dialog, front, back. The size is asserted rather than expected,
    // because the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].gameObject.get(), front->gameObjectPtr());
    EXPECT_EQ(all[2].gameObject.get(), back->gameObjectPtr());

    // Groups that do not block let the pointer through; inactive objects are not hit.
    popup->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(UIRaycaster::RaycastTop({150, 150}).gameObject.get(), front->gameObjectPtr());
    // The popup's group already lets the pointer through, so with the front image inactive as well
    // only the back one is left to hit.
    front->gameObject()->SetActive(false);
    EXPECT_EQ(UIRaycaster::RaycastTop({150, 150}).gameObject.get(), back->gameObjectPtr());
}

TEST_F(EventSystemTest, MasksClipHits) {
    auto viewport = MakeImage("Viewport", Rect(100, 100, 100, 100));
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The viewport's own image takes no hits, yet its mask must still clip the child.
    viewport->raycastTarget = false;
    // The item covers 150 to 350 and the mask 100 to 200, so only their overlap from 150 to 200
    // can be hit. The point (180, 180) is in it, while (250, 250) is on the item but outside the
    // mask.
    auto item = MakeImage("Item", Rect(150, 150, 200, 200), viewport->transform());
    EXPECT_EQ(UIRaycaster::RaycastTop({180, 180}).gameObject.get(), item->gameObjectPtr());
    EXPECT_FALSE(UIRaycaster::RaycastTop({250, 250}).isValid()) << "outside the mask";
}

TEST_F(EventSystemTest, EventsCarryPositionDeltaAndPointerId) {
    auto image = MakeImage("Pad", Rect(0, 0, 400, 400));
    auto events = image->gameObject()->AddComponent<EventLog>();
    // An id other than zero shows that the events carry the pointer's real id and not a default. A
    // frame is run after each step, so that each move yields its own delta.
    pointer->Press(3, {100, 100});
    Frame();
    pointer->Move(3, {104, 100});  // under the drag threshold
    Frame();
    pointer->Move(3, {130, 110});
    Frame();
    pointer->Move(3, {160, 120});
    Frame();
    pointer->Release(3);
    Frame();
    // The move of four pixels adds nothing to the log, and the next one brings begin and the first
    // drag together. Press and drag belong to the same object here, so a click still follows the
    // release.
    EXPECT_EQ(events->Kinds(), "enter down begin drag drag up click end exit");
    for (const auto& entry : events->entries) {
        EXPECT_EQ(entry.pointerId, 3);
    }
    const auto& firstDrag = events->entries[3];
    EXPECT_EQ(firstDrag.position, Vector2(130, 110));
    // The delta is taken from the previous position, (104, 100), and not from the press: 130 - 104
    // = 26 and 110 - 100 = 10. The small move that started no drag therefore still counts as the
    // last position.
    EXPECT_EQ(firstDrag.delta, Vector2(26, 10));
    EXPECT_EQ(events->entries[4].delta, Vector2(30, 10));
}

TEST_F(EventSystemTest, TwoFingersAreSeparatePointers) {
    auto left = MakeImage("Left", Rect(0, 0, 200, 200))->gameObject()->AddComponent<Button>();
    auto right = MakeImage("Right", Rect(400, 0, 200, 200))->gameObject()->AddComponent<Button>();
    int leftClicks = 0;
    int rightClicks = 0;
    left->onClick.AddListener([&] { ++leftClicks; });
    right->onClick.AddListener([&] { ++rightClicks; });
    // Both fingers are down before either lifts. Releasing the second must click the right button
    // while the first is still held, and the left one clicks only on its own release.
    pointer->Press(0, {100, 100});
    pointer->Press(1, {500, 100});
    Frame();
    pointer->Release(1);
    Frame();
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);
    pointer->Release(0);
    Frame();
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(EventSystemTest, DraggingAListCancelsTheButtonPressedInIt) {
    auto view = MakeImage("View", Rect(0, 0, 300, 300));
    auto scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content spans y -300 to 300 in a view of 0 to 300, so half of it lies below the view and
    // there is room to scroll upwards.
    auto contentImage = MakeImage("Content", Rect(0, -300, 300, 600), view->transform());
    scroll->content = contentImage->GetComponent<RectTransform>();
    scroll->horizontal = false;
    auto item = MakeImage("Item", Rect(0, 100, 300, 50), contentImage->transform());
    auto button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    pointer->Press(0, {100, 120});
    Frame();
    // The finger climbs ten pixels a frame, from 120 to 170. The press belongs to the button but
    // the drag goes to the surrounding list, and once that starts the button must lose its press.
    for (int i = 1; i <= 5; ++i) {
        pointer->Move(0, {100, 120 + 10.0f * i});
        Frame();
    }
    pointer->Release(0);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPointerDown());

    // A tap without moving clicks.
    Frame(60);
    // The drag may have moved the list, so the tap is aimed at the item's present place. The wait
    // before this lets remaining motion settle, or the position could be out of date when the tap
    // lands. The item's pivot is its lower-left corner, so ten pixels up and right is inside it.
    Vector3 onItem = item->transform()->position();
    pointer->Press(0, {onItem.x + 10, onItem.y + 10});
    pointer->Release(0);
    Frame(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AnEventSystemIsMadeForACanvas) {
    Frame();
    // Asserted because the next line dereferences the pointer. No test code creates the object;
    // running a frame with a canvas present is enough.
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(EventSystem::current()->gameObjectPtr()->name, "EventSystem");
    Frame();
    int count = 0;
    // Counting after a second frame shows that the system is made once and not again on each
    // frame.
    World::Get().objects().ForEach(
        [&](GameObject* object) { count += object->GetComponent<EventSystem>() ? 1 : 0; });
    EXPECT_EQ(count, 1);
}

TEST_F(EventSystemTest, HandlerExceptionsAreLoggedAndTheFrameGoesOn) {
    auto button = MakeImage("Button", Rect(0, 0, 100, 100))->gameObject()->AddComponent<Button>();
    int after = 0;
    // The exception has to be caught and logged between the listener and Frame, or it would end
    // the test here.
    button->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
    pointer->Press(0, {50, 50});
    pointer->Release(0);
    Frame(2);
    // The throwing listener is removed first, so the second click shows whether the button and its
    // pointer still work after the failure.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { ++after; });
    pointer->Press(0, {50, 50});
    pointer->Release(0);
    Frame(2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "listener failed"));
    EXPECT_EQ(after, 1);
}

}  // namespace

TEST_F(UITest, AResetWorldForgetsTheUIUntilItIsInstalledAgain) {
    // Asserted first, since the check after the reset would prove nothing if the UI had not been
    // installed to begin with.
    ASSERT_TRUE(engine::UISystem::installed());
    engine::Player::ResetWorld();
    EXPECT_FALSE(engine::UISystem::installed());
    // Resetting the world does not bring the UI back by itself, so whoever resets must install it
    // again before relying on it.
    engine::UISystem::Install();
    EXPECT_TRUE(engine::UISystem::installed());
}
