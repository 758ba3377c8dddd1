#pragma once
// The grown-up gate in front of an external link: it shows the right arrow (child 2 of
// `arrowsContainer`, three times in four) or the left one (child 1) and, on a swipe with
// exactly two fingers that way over more than 40% of the screen (vertical swipes against
// its height, horizontal ones against its width), opens `url`. A third finger during a
// gesture spoils it until the next touch ends. Hiding the gate disarms it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace blockbox {

class ExternalLinkGate : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    virtual void CheckSwipe();
    virtual void Show();
    virtual void HideAll();

    // ---- fields ----
    bool active = false;
    engine::Vector3 touchStart;
    engine::Vector3 touchEnd;
    bool touchEnded = false;
    std::string direction;
    engine::Ref<engine::GameObject> arrowsContainer;
    engine::Ref<engine::Collider> gateCollider;
    // Only http and https addresses are opened.
    std::string url;
    bool twoFingersOnly = true;

private:
    void HideArrows();
};

}  // namespace blockbox
