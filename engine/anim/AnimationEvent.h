#pragma once
// A call a clip makes when its playback passes `time` (seconds into the clip): the named
// method on the animated object (GameObject::SendMessage), then `callback` if set.
#include <functional>
#include <string>

namespace engine {

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::function<void()> callback;
};

}  // namespace engine
