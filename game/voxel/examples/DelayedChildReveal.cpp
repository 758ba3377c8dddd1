/*
 * Runs a derived class's reveal step once, a set delay after the start. The constructor ties a
 * method name to the virtual Reveal, and Start schedules that name, so the two must use the same
 * one.
 */
#include "game/voxel/examples/DelayedChildReveal.h"

#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "game/voxel/engine/VoxelFrameAnimator.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {

using namespace engine;

DelayedChildReveal::DelayedChildReveal() {
    // The virtual call sits inside the lambda and runs only later, when the derived object is
    // complete.
    DefineMethod(ExampleNames::revealMethod, [this] { Reveal(); });
}

void DelayedChildReveal::Start() {
    Invoke(ExampleNames::revealMethod, revealDelay);
}

Ref<Transform> DelayedChildReveal::Child(const char* path) const {
    Ref<Transform> child = transform()->Find(path);
    if (!child) {
        throw NullReferenceException(std::string("no child ") + path);
    }
    return child;
}

void DelayedChildRevealA::Reveal() {
    Child(ExampleNames::revealPathA)->GetComponent<VoxelVolume>()->gameObject()->SetActive(true);
}

void DelayedChildRevealB::Reveal() {
    Child(ExampleNames::revealPathB)
        ->GetComponent<VoxelFrameAnimator>()
        ->gameObject()
        ->SetActive(true);
}

}  // namespace blockbox
