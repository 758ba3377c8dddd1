#pragma once
// What an Animator reports about its current state.
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
    // The full-path hash ("Base Layer.Walk"), as nameHash has always meant.
    int nameHash = 0;
    // The hash of the state's name alone ("Walk").
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Unbounded: 2.5 is half-way through the third loop; below 0 when playing backwards
    // past the start. Non-looping states keep counting past 1 too.
    float normalizedTime = 0.0f;
    // The clip's length in seconds (1 for a state without a clip).
    float length = 0.0f;
    // The rate time runs at: the state's speed times the animator's (negative backwards).
    float speed = 1.0f;
    bool loop = false;

    // True for the state's name or its full path ("Walk" or "Base Layer.Walk").
    bool IsName(std::string_view name) const {
        int hash = AnimatorNameHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
};

}  // namespace engine
