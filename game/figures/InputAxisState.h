#pragma once
// One named axis of the virtual input: a value from -1 to 1 that on-screen controls write.
#include <string>

namespace blockbox {

class InputAxisState {
public:
    explicit InputAxisState(std::string axisName) : name(std::move(axisName)) {}

    void SetValue(float v) { value = v; }
    float ReadValue() const { return value; }
    float ReadRawValue() const { return value; }
    // Takes the axis out of the registry's active source.
    void Unregister();

    std::string name;
    float value = 0.0f;
};

}  // namespace blockbox
