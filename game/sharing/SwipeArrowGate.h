#pragma once
// The grown-up gate in front of recording: it shows one arrow (arrow 2 or 3 of `arrows`,
// half and half) and passes only on a swipe with exactly two fingers in the arrow's
// direction over more than 40% of the screen (vertical swipes measured against the
// screen's width, horizontal ones against its height). A pass hides the arrow and calls
// `onPassed`. Hiding the gate disarms it, so a swipe with no arrow on screen opens nothing.
//
// `shown` is true while an arrow is on screen (the piece-type buttons, the palette and the
// panel buttons ignore taps then). The first gate to start is `instance`; it clears it
// when it goes.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

using GatePassedHandler = std::function<void()>;

class SwipeArrowGate : public engine::Behaviour {
public:
    static inline engine::Ref<SwipeArrowGate> instance;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fills arrowsByName from `arrows`, then ends a frame later.
    virtual engine::Coroutine BuildArrowIndex();
    virtual void Show();
    virtual void CheckSwipe();
    // Takes the arrow off at once and disarms the gate; the arrows go 0.25 s later.
    virtual void HideAll();
    virtual engine::Coroutine HideAllRoutine();

    // Whether a swipe from `start` to `end` passes for the arrow named `arrowName` on a
    // screen of width x height pixels.
    static bool SwipePasses(const std::string& arrowName, const engine::Vector3& start,
                            const engine::Vector3& end, int width, int height);

    // ---- fields ----
    bool active = false;
    bool passed = false;
    bool shown = false;
    std::vector<engine::Ref<engine::GameObject>> arrows;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> arrowsByName;
    engine::Vector3 touchStart;
    engine::Vector3 touchEnd;
    std::string arrowName;
    GatePassedHandler onPassed;
};

}  // namespace blockbox
