#pragma once
// One named button of the virtual input. A press or release in frame n shows as an edge
// during frame n + 1 only; the start frames of -5 keep a new button from reporting one.
#include <string>

namespace blockbox {

class InputButtonState {
public:
    explicit InputButtonState(std::string buttonName) : name(std::move(buttonName)) {}

    void Press();
    void Release();
    bool IsHeld() const { return held; }
    bool WentDown() const;
    bool WentUp() const;
    void Unregister();

    std::string name;
    int downFrame = -5;
    int upFrame = -5;
    bool held = false;
};

}  // namespace blockbox
