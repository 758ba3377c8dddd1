#pragma once
// A UI graphic under a screen point.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // Along the camera ray for world-space canvases; 0 on overlay canvases.
    float distance = 0.0f;
    Vector2 screenPosition;
    Vector3 worldPosition;
    // Drawing order in its canvas (higher is on top).
    int depth = 0;
    int sortingOrder = 0;
    bool overlay = true;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
