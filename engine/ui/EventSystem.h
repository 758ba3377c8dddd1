#pragma once
// Turns pointers into UI events: press, release, click, enter and exit, drag (begin,
// move, end) and the wheel, sent to the topmost graphic's handlers. It runs in the Input
// phase (UISystem::Install), after the input library's update and before the scene's
// mouse messages, so the UI takes a pointer before the scene sees it.
//
// One event system is current; when a canvas is active and there is none, one is made
// (an object named "EventSystem").
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);

    void OnEnable() override;
    void OnDisable() override;

    // Pixels a pointer moves before a drag begins.
    int pixelDragThreshold = 10;

    // The active event system, or null.
    static EventSystem* current();

    // Whether the pointer is over UI that takes the pointer. The mouse id (-1) asks about
    // the mouse position; a finger id about that finger, while it is down.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // Whether a pointer went down on the UI and is still down (true through the frame it
    // is released): the scene must not treat it as its own.
    bool PointerCapturedByUI(int pointerId) const;
    bool AnyPointerCapturedByUI() const;

    Ref<GameObject> currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(const Ref<GameObject>& selected) { selected_ = selected; }

    // Every UI graphic under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;

    // Where pointers come from (shared by every event system); null restores Input.
    static void SetPointerSource(std::shared_ptr<PointerSource> source);
    static PointerSource& pointerSource();

    // Input phase: reads the pointers and sends this frame's events.
    void Process();
    // Makes one when a canvas needs it; returns the current one (or null).
    static EventSystem* EnsureForCanvases();

private:
    struct Pointer {
        PointerEventData data;
        bool captured = false;
        bool released = false;
    };
    void ProcessPress(Pointer& pointer);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(Pointer& pointer);
    void ProcessHover();
    void ChangeEnter(PointerEventData& data, GameObject* target);

    std::map<int, Pointer> pointers_;
    PointerEventData hover_;
    bool hoverOverUI_ = false;
    Ref<GameObject> selected_;
};

}  // namespace engine
