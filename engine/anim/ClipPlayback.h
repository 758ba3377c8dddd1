#pragma once
// Time arithmetic shared by Animator and Animation: where in a clip an unbounded play
// time lands, and which events a stretch of play time passes.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/WrapMode.h"

namespace engine {

class Component;

namespace ClipPlayback {

// Seconds into a clip of `length` for play time `time` (seconds, any sign): Loop wraps,
// PingPong bounces, anything else clamps to [0, length].
float ClipTime(double time, float length, WrapMode mode);

// Calls the clip's events that play from `from` to `to` (unbounded seconds, either
// direction) passes, in the order it passes them, through `context`'s object (its
// SendMessage, exceptions logged). An event exactly at `from` fires only with
// `includeStart`. Returns false if `context` was destroyed by an event.
bool FireEvents(const AnimationClip& clip, const Component& context, double from, double to,
                bool includeStart, WrapMode mode);

}  // namespace ClipPlayback
}  // namespace engine
