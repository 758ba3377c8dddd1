#pragma once
// The build screen's camera: it stays on a sphere around a target, orbits with one-finger
// drags (while touchOrbit is set), follows pointer objects to orbit, pan and pinch-zoom
// (while usePointerObjects is set, together with the scroll zoom), and eases towards the
// wanted rotation and distance.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class ModelOrbitCamera : public engine::Behaviour {
public:
    void Start() override { Init(); }
    void Update() override;

    void Init();
    static float ClampAngle(float angle, float min, float max);

    // ---- fields, in their table's order ----
    engine::Ref<engine::Transform> target;
    engine::Vector3 targetOffset;
    engine::Ref<engine::GameObject> pointerA;
    engine::Ref<engine::GameObject> pointerB;
    engine::Ref<engine::GameObject> pointerC;
    bool touchOrbit = false;
    bool usePointerObjects = false;
    bool pointerRotate = false;
    bool pointerPan = false;
    bool pointerPinch = false;
    float distance = 0.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float panSpeed = 0.3f;
    float zoomDampening = 5.0f;
    float rotateFactor = 0.01f;
    float pinchFactor = 0.01f;
    float panFactor = 0.01f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    engine::Quaternion currentRotation;
    engine::Quaternion desiredRotation;
    engine::Quaternion rotation;
    engine::Vector3 position;
    engine::Vector3 lastPointerA;
    engine::Vector3 lastPointerB;
    engine::Vector3 lastPointerC;

private:
    void Place();
    void Orbit(engine::Vector2 delta);
    engine::Vector2 PointerADelta() const;
};

}  // namespace blockbox
