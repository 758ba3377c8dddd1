/*
 * Advances the registered animators and legacy players once per frame, in the AfterUpdate phase.
 * Add and Remove edit one shared list, which Update walks by index. A removal only nulls its
 * entry, and Compact erases such holes at once or, during a pass, when the pass is over.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Either kind of player; a removed entry leaves a hole until the pass ends, so a
// component may come and go while the list is being walked.
struct Entry {
    // Add sets exactly one of the two pointers; both null marks a hole.
    Animator* animator = nullptr;
    Animation* animation = nullptr;
    bool empty() const { return !animator && !animation; }
};

struct State {
    std::vector<Entry> entries;
    SystemInstall install;
    bool updating = false;
    bool holes = false;
};

State& GetState() {
    static State state;
    return state;
}

void Compact(State& state) {
    // Erasing during a pass would shift later entries: with A, B, C in the list and B removing A,
    // C would slide to index 1 while the loop goes on to 2.
    if (state.holes && !state.updating) {
        std::erase_if(state.entries, [](const Entry& e) { return e.empty(); });
        state.holes = false;
    }
}

template <class T>
void RemoveEntry(T* component, T* Entry::*slot) {
    State& state = GetState();
    for (Entry& entry : state.entries) {
        if (entry.*slot == component) {
            entry.*slot = nullptr;
            state.holes = true;
        }
    }
    Compact(state);
}

}  // namespace

void AnimationSystem::Install() {
    State& state = GetState();
    // Runs on every activation of a player, so the system is registered only when Join returns
    // true.
    if (!state.install.Join()) {
        return;
    }
    Player::AddSystem(
        FramePhase::AfterUpdate, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }, 0);
}

bool AnimationSystem::installed() {
    return GetState().install.joined();
}

void AnimationSystem::Add(Animator* animator) {
    // Clears an earlier entry first, as a duplicate would be advanced twice per frame.
    Remove(animator);
    GetState().entries.push_back({animator, nullptr});
}

void AnimationSystem::Remove(Animator* animator) {
    RemoveEntry(animator, &Entry::animator);
}

void AnimationSystem::Add(Animation* animation) {
    Remove(animation);
    GetState().entries.push_back({nullptr, animation});
}

void AnimationSystem::Remove(Animation* animation) {
    RemoveEntry(animation, &Entry::animation);
}

void AnimationSystem::Update(float deltaTime, float unscaledDeltaTime) {
    State& state = GetState();
    state.updating = true;
    // Components that become active during the pass start next frame.
    std::size_t count = state.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because an Add during the call may move the vector's storage.
        Entry entry = state.entries[i];
        if (Animator* animator = entry.animator) {
            World::SafeCall(*animator, [&] {
                animator->Update(animator->updateMode == AnimatorUpdateMode::UnscaledTime
                                     ? unscaledDeltaTime
                                     : deltaTime);
            });
        } else if (Animation* animation = entry.animation) {
            // Legacy players have no update mode, so they get deltaTime and not the unscaled one.
            World::SafeCall(*animation, [&] { animation->Update(deltaTime); });
        }
    }
    // Must come before Compact, which does nothing while the flag is set.
    state.updating = false;
    Compact(state);
}

std::size_t AnimationSystem::activeCount() {
    const State& state = GetState();
    // Holes are skipped, so the count is right during a pass too.
    return std::count_if(state.entries.begin(), state.entries.end(),
                         [](const Entry& e) { return !e.empty(); });
}

}  // namespace engine
