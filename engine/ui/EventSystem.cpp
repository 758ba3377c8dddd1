/*
 * Polls the pointer source once per Process call and turns its samples into handler calls made
 * through ExecuteEvents. A pointer that is down has an entry in pointers_, which carries its
 * press, drag and enter targets from frame to frame; the hovering mouse uses hover_ instead. A
 * released entry is kept until the next Process, so capture queries still answer true during the
 * frame of the release. The list of enabled systems and the pointer source are shared by all
 * instances.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {

// Kept in the order of enabling, so current() is the system that has been enabled longest. The
// function-local static is built on first use, whatever the order of static initialisation.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

std::shared_ptr<PointerSource>& Source() {
    static std::shared_ptr<PointerSource> source = std::make_shared<InputPointerSource>();
    return source;
}

// The object comes first and its root last; null gives an empty chain. ChangeEnter relies on this
// order.
std::vector<GameObject*> Ancestry(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* at = object; at;) {
        chain.push_back(at);
        Transform* parent = at->transformPtr()->parentPtr();
        at = parent ? parent->gameObjectPtr() : nullptr;
    }
    return chain;
}

// Compares squares to avoid a root: with threshold 10, a move of (6, 8) gives 36 + 64 = 100, which
// reaches 100 and starts the drag.
bool ShouldStartDrag(const Vector2& press, const Vector2& now, float threshold, bool useThreshold) {
    return !useThreshold || (press - now).sqrMagnitude() >= threshold * threshold;
}

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

// Copies only the setting. Presses, hover and selection start empty, so a copy does not take over
// pointers that belong to the original.
EventSystem::EventSystem(const EventSystem& other)
    : Behaviour(other), pixelDragThreshold(other.pixelDragThreshold) {}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

// Presses in progress are forgotten here without up, end-drag or exit calls.
void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    pointers_.clear();
}

EventSystem* EventSystem::current() {
    auto& systems = Enabled();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::SetPointerSource(std::shared_ptr<PointerSource> source) {
    // Null becomes a fresh default source, so pointerSource() can dereference without a check.
    Source() = source ? std::move(source) : std::make_shared<InputPointerSource>();
}

PointerSource& EventSystem::pointerSource() {
    return *Source();
}

// Creates nothing while no canvas is active, and returns the existing system if there is one, so
// repeated calls do not pile up objects.
EventSystem* EventSystem::EnsureForCanvases() {
    if (EventSystem* existing = current()) {
        return existing;
    }
    if (Canvas::activeCanvases().empty()) {
        return nullptr;
    }
    auto object = GameObject::Create("EventSystem");
    object->AddComponent<EventSystem>();
    return current();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == PointerEventData::kMousePointerId) {
        if (pointerSource().hoverPosition()) {
            return hoverOverUI_;
        }
        // Without a hover position, as with touch alone, the mouse id asks whether any tracked
        // pointer is over the UI.
        return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& entry) {
            return entry.second.data.pointerCurrentRaycast.isValid();
        });
    }
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.data.pointerCurrentRaycast.isValid();
}

// The captured flag is set at the press and left alone afterwards, so a pointer that slides off
// the UI still belongs to it.
bool EventSystem::PointerCapturedByUI(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.captured;
}

bool EventSystem::AnyPointerCapturedByUI() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const auto& entry) { return entry.second.captured; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    return UIRaycaster::RaycastAll(screenPoint);
}

// ---- one frame ------------------------------------------------------------------------

void EventSystem::Process() {
    std::erase_if(pointers_, [](const auto& entry) { return entry.second.released; });
    std::vector<PointerSample> samples = pointerSource().Poll();
    // Pointers the source dropped without an end are released.
    for (auto& [id, pointer] : pointers_) {
        bool present = std::any_of(samples.begin(), samples.end(),
                                   [id = id](const PointerSample& s) { return s.pointerId == id; });
        if (!present) {
            // The source gave no new position, so the release uses the raycast of the pointer's
            // last sample.
            ProcessRelease(pointer);
        }
    }
    for (const PointerSample& sample : samples) {
        bool known = pointers_.count(sample.pointerId) > 0;
        if (!known && sample.phase != PointerPhase::Began) {
            continue;  // went down before this event system existed
        }
        Pointer& pointer = pointers_[sample.pointerId];
        PointerEventData& data = pointer.data;
        data.pointerId = sample.pointerId;
        data.position = sample.position;
        data.delta = sample.delta;
        data.Reset();
        data.pointerCurrentRaycast = UIRaycaster::RaycastTop(sample.position);
        switch (sample.phase) {
            case PointerPhase::Began:
                // An id that begins again closes its old press first, so handlers get a matching
                // up. The released flag must then be cleared, or the next Process would erase the
                // new press.
                if (known) {
                    ProcessRelease(pointer);
                    pointer.released = false;
                }
                data.delta = Vector2::zero();
                ProcessPress(pointer);
                break;
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                ProcessMove(data);
                ProcessDrag(data);
                break;
            case PointerPhase::Ended:
                // The last movement is delivered before the release, so enter, exit and drag
                // handlers see the final position.
                ProcessMove(data);
                ProcessDrag(data);
                ProcessRelease(pointer);
                break;
            case PointerPhase::Canceled:
                // Suppresses the click only; the up and end-drag calls still go out.
                data.eligibleForClick = false;
                ProcessRelease(pointer);
                break;
        }
    }
    ProcessHover();
}

// Fixes the targets for the life of the press: what was hit, who handles the press and who would
// be dragged. Enter calls go out before the down call.
void EventSystem::ProcessPress(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    pointer.captured = hit != nullptr;
    ChangeEnter(data, hit);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, data, &IPointerDownHandler::OnPointerDown);
    // With no down handler in the hierarchy, an object that only handles clicks becomes the
    // pressed one, so the release can still click it.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.get() &&
        now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(hit);
    // A press that finds no handler leaves the selection as it was.
    if (pressed && pressed != selected_.get()) {
        selected_ = Ref<GameObject>(pressed);
    }
    // Looked up separately from the pressed object: for a button inside a draggable list, the
    // button is pressed and the list is the drag target.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = Ref<GameObject>(drag);
    if (drag) {
        // Runs before any drag can start, so the handler can turn off useDragThreshold and have
        // the first movement begin the drag.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    ChangeEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

// Begins a drag once the threshold is reached, then reports movement. A begin and the first OnDrag
// can fall in the same call.
void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) {
        return;
    }
    if (!data.dragging && data.IsPointerMoving() &&
        ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(pixelDragThreshold),
                        data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) {
        return;
    }
    // A drag of something else than what was pressed cancels the press (no click).
    if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
        // The pressed object gets its up call now. Clearing pointerPress keeps ProcessRelease from
        // sending a second one.
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (data.IsPointerMoving()) {
        // Reads pointerDrag again because the handlers called above may have changed it; Execute
        // ignores null.
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
    }
}

// Sends up, click, drop, end drag and exit in that order, then leaves the entry marked. The
// released test makes a second call in the same frame do nothing.
void EventSystem::ProcessRelease(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (pointer.released) {
        return;
    }
    pointer.released = true;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    if (GameObject* pressed = data.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // Pressing one button and letting go over another gives an up call but no click, since the
        // handler under the pointer differs from the pressed one.
        if (data.pointerPress.get() == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data,
                                                         &IPointerClickHandler::OnPointerClick);
        }
    }
    // The drop goes out while pointerDrag is still set, so the receiver can tell what was dropped
    // on it.
    if (data.dragging && hit) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, data, &IDropHandler::OnDrop);
    }
    if (data.dragging && data.pointerDrag) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data,
                                                &IEndDragHandler::OnEndDrag);
    }
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A finger leaves what it was over when it lifts.
    ChangeEnter(data, nullptr);
}

void EventSystem::ProcessHover() {
    PointerSource& source = pointerSource();
    std::optional<Vector2> at = source.hoverPosition();
    // With no hovering pointer, whatever was entered is left, so no object stays highlighted.
    if (!at) {
        hoverOverUI_ = false;
        ChangeEnter(hover_, nullptr);
        return;
    }
    hover_.pointerId = PointerEventData::kMousePointerId;
    hover_.delta = *at - hover_.position;
    hover_.position = *at;
    hover_.pointerCurrentRaycast = UIRaycaster::RaycastTop(*at);
    hoverOverUI_ = hover_.pointerCurrentRaycast.isValid();
    ChangeEnter(hover_, hover_.pointerCurrentRaycast.gameObject.get());
    Vector2 scroll = source.scrollDelta();
    if (scroll.sqrMagnitude() > 0.0f) {
        // The scroll amount is present only during this call, so later hover events do not carry
        // it.
        hover_.scrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
            hover_.pointerCurrentRaycast.gameObject.get(), hover_, &IScrollHandler::OnScroll);
        hover_.scrollDelta = Vector2::zero();
    }
}

// Sends exit and enter only where the two ancestor chains differ. Moving from C to D, both
// children of B, exits C and enters D while B hears nothing. A null target exits the whole
// previous chain.
void EventSystem::ChangeEnter(PointerEventData& data, GameObject* target) {
    GameObject* previous = data.pointerEnter.get();
    if (previous == target) {
        return;
    }
    std::vector<GameObject*> before = Ancestry(previous);
    std::vector<GameObject*> after = Ancestry(target);
    auto contains = [](const std::vector<GameObject*>& chain, GameObject* object) {
        return std::find(chain.begin(), chain.end(), object) != chain.end();
    };
    for (GameObject* object : before) {
        if (contains(after, object)) {
            break;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(object, data,
                                                    &IPointerExitHandler::OnPointerExit);
    }
    // Set between the loops, so exit handlers see the old target in the data and enter handlers
    // the new one.
    data.pointerEnter = Ref<GameObject>(target);
    for (GameObject* object : after) {
        if (contains(before, object)) {
            break;
        }
        ExecuteEvents::Execute<IPointerEnterHandler>(object, data,
                                                     &IPointerEnterHandler::OnPointerEnter);
    }
}

}  // namespace engine
