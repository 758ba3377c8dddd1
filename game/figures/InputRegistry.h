#pragma once
// The named-axis input the walk rig reads: every question goes to the active source, the
// touch source that on-screen controls write (active from the start) or the hardware
// source over the engine's input. Registration goes to the active source too, so controls
// registered while one is active are absent from the other.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "game/figures/InputSource.h"

namespace blockbox {

class InputRegistry {
public:
    InputRegistry() = delete;

    static bool HasAxis(const std::string& name);
    static bool HasButton(const std::string& name);
    static void AddAxis(const std::shared_ptr<InputAxisState>& state);
    static void AddButton(const std::shared_ptr<InputButtonState>& state);
    // Throws std::invalid_argument for a null name.
    static void RemoveAxis(const char* name);
    static void RemoveAxis(const std::string& name) { RemoveAxis(name.c_str()); }
    static void RemoveButton(const std::string& name);
    static std::shared_ptr<InputAxisState> FindAxis(const std::string& name);

    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static void PressButton(const std::string& name);
    static void ReleaseButton(const std::string& name);
    static void PushAxisPositive(const std::string& name);
    static void PushAxisNegative(const std::string& name);
    static void CentreAxis(const std::string& name);
    static void SetAxisValue(const std::string& name, float value);
    static engine::Vector3 GetPointerPosition();
    static void SetPointerX(float v);
    static void SetPointerY(float v);
    static void SetPointerZ(float v);

    // 0: the source active at start (touch), 1: the other; other values change nothing.
    static void SelectSource(int mode);
    static InputSource& ActiveSource();
    // Fresh sources with nothing registered, the touch source active (tests).
    static void Reset();
};

}  // namespace blockbox
