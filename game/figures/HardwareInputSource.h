#pragma once
// The virtual input over the devices: axes, buttons and the mouse position come from the
// engine's input; nothing can be set, so every setter throws.
#include <stdexcept>

#include "game/figures/InputSource.h"

namespace blockbox {

class HardwareInputSource : public InputSource {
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
    engine::Vector3 GetPointerPosition() override;
};

}  // namespace blockbox
