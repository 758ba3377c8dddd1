#pragma once
// The virtual input that on-screen controls write: every name asked for exists (a new state
// is registered on first mention) and answers from its state.
#include "game/figures/InputSource.h"

namespace blockbox {

class TouchInputSource : public InputSource {
public:
    float GetAxis(const std::string& name, bool raw) override;
    bool GetButton(const std::string& name) override;
    bool GetButtonDown(const std::string& name) override;
    bool GetButtonUp(const std::string& name) override;
    void PressButton(const std::string& name) override;
    void ReleaseButton(const std::string& name) override;
    void PushAxisPositive(const std::string& name) override;
    void PushAxisNegative(const std::string& name) override;
    void CentreAxis(const std::string& name) override;
    void SetAxisValue(const std::string& name, float value) override;
    engine::Vector3 GetPointerPosition() override { return pointerPosition; }

private:
    InputAxisState& Axis(const std::string& name);
    InputButtonState& Button(const std::string& name);
};

}  // namespace blockbox
