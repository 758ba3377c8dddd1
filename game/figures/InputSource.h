#pragma once
// Where the virtual input's answers come from: named axes and buttons and a pointer
// position. The registry holds two sources and asks the active one.
#include <map>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "game/figures/InputAxisState.h"
#include "game/figures/InputButtonState.h"

namespace blockbox {

class InputSource {
public:
    virtual ~InputSource() = default;

    bool HasAxis(const std::string& name) const { return axes.count(name) != 0; }
    bool HasButton(const std::string& name) const { return buttons.count(name) != 0; }
    // A name registered already logs an error and keeps the first state.
    void AddAxis(const std::shared_ptr<InputAxisState>& state);
    void AddButton(const std::shared_ptr<InputButtonState>& state);
    void RemoveAxis(const std::string& name) { axes.erase(name); }
    void RemoveButton(const std::string& name) { buttons.erase(name); }
    std::shared_ptr<InputAxisState> FindAxis(const std::string& name) const;
    void SetPointerX(float v) { pointerPosition.x = v; }
    void SetPointerY(float v) { pointerPosition.y = v; }
    void SetPointerZ(float v) { pointerPosition.z = v; }

    virtual float GetAxis(const std::string& name, bool raw) = 0;
    virtual bool GetButton(const std::string& name) = 0;
    virtual bool GetButtonDown(const std::string& name) = 0;
    virtual bool GetButtonUp(const std::string& name) = 0;
    virtual void PressButton(const std::string& name) = 0;
    virtual void ReleaseButton(const std::string& name) = 0;
    virtual void PushAxisPositive(const std::string& name) = 0;
    virtual void PushAxisNegative(const std::string& name) = 0;
    virtual void CentreAxis(const std::string& name) = 0;
    virtual void SetAxisValue(const std::string& name, float value) = 0;
    virtual engine::Vector3 GetPointerPosition() = 0;

    engine::Vector3 pointerPosition;
    std::map<std::string, std::shared_ptr<InputAxisState>> axes;
    std::map<std::string, std::shared_ptr<InputButtonState>> buttons;
};

}  // namespace blockbox
