#pragma once
namespace engine {

// Free; held at the window's centre with relative motion only; kept inside the window.
enum class CursorLockMode { None, Locked, Confined };

}  // namespace engine
