#pragma once
// Switches on a child a little after the start: A shows the object's hat (a voxel model),
// B raises the flag on its pole (a frame animator's object). Both share one timer.
#include <string>

#include "engine/core/Behaviour.h"

namespace blockbox {

class DelayedChildReveal : public engine::Behaviour {
public:
    void Start() override;
    virtual void Reveal() = 0;

    float revealDelay = 0.5f;

protected:
    DelayedChildReveal();
    // The child at `path`, or a null-reference error.
    engine::Ref<engine::Transform> Child(const char* path) const;
};

class DelayedChildRevealA : public DelayedChildReveal {
public:
    void Reveal() override;
};

class DelayedChildRevealB : public DelayedChildReveal {
public:
    void Reveal() override;
};

}  // namespace blockbox
