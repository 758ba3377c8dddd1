#pragma once
// The animator controllers of the animated pieces and the figures: three looping
// animations A, B and C joined pairwise by the six bool transitions that AnimatorDriver
// sets, and an entry animation that leaves for B (logical state 2, where every driver
// starts) once the leave-entry bool is set. Only the clips differ from one kind of motion
// to the next; the state and parameter names are the ones WidgetNames gives.
//
// B is the resting motion a placed piece shows; A is a walk or wiggle, C a hop.
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace blockbox {

enum class PieceMotion {
    Spin,    // turns slowly about its up axis (carousel, tiered tower)
    Rock,    // rocks side to side (boat)
    Bob,     // floats up and down (rocket, balloon)
    Sway,    // leans gently (tower, sign)
    Glow,    // pulses in size (lamp bulb)
    Wave,    // swings about its up axis (flag cloth)
    Figure,  // breathes at rest, waddles when walking, hops
};

class PieceAnimations {
public:
    PieceAnimations() = delete;

    // The controller whose clips move the object at `path` (relative to the animator's
    // object; empty for the object itself). One controller per motion and path.
    static engine::Ref<engine::AnimatorController> Controller(PieceMotion motion,
                                                              const std::string& path = "");
    // Adds an Animator with that controller to `object`.
    static void Animate(engine::GameObject& object, PieceMotion motion,
                        const std::string& path = "");
};

}  // namespace blockbox
