/*
 * Turns two touches into a change of camera size, and a sideways drag into degrees. ReadPinch
 * gathers span change, finger speeds, angle and step into a PinchReading; PinchZoomChange then
 * decides from that reading whether to zoom and which way, and ClampZoom bounds a size. Nothing
 * here keeps state between frames.
 */
#include "game/board/BoardGestures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace blockbox {
namespace {

float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

float BoardGestures::FingerSpeed(const engine::Vector2& delta, float deltaTime) {
    // The negated comparison also catches a NaN frame time, which `deltaTime <= 0` would let
    // through.
    if (!(deltaTime > 0.0f)) {
        return 0.0f;
    }
    return Finite(delta.magnitude() / deltaTime);
}

PinchReading BoardGestures::ReadPinch(const engine::Touch& a, const engine::Touch& b,
                                      float screenWidth, float dpi) {
    PinchReading reading;
    if (!(dpi > 0.0f) || !(screenWidth > 0.0f)) {
        return reading;
    }
    const engine::Vector2 current = (a.position - b.position) / dpi;
    // Position minus this frame's movement is where each finger was, so no earlier frame has to be
    // stored.
    const engine::Vector2 previous =
        ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)) / dpi;
    reading.pinchDelta = Finite(current.magnitude() - previous.magnitude());
    reading.fingerSpeedA = FingerSpeed(a.deltaPosition, a.deltaTime);
    reading.fingerSpeedB = FingerSpeed(b.deltaPosition, b.deltaTime);
    reading.angle =
        Finite(engine::Vector3::Angle(engine::Vector3(a.deltaPosition.x, a.deltaPosition.y, 0.0f),
                                      engine::Vector3(b.deltaPosition.x, b.deltaPosition.y, 0.0f)));
    // Both path lengths add up whatever their direction: 20 and 30 pixels on a 1000-pixel screen
    // give 50 / 1000 * 50 = 2.5.
    reading.step =
        Finite((a.deltaPosition.magnitude() + b.deltaPosition.magnitude()) / screenWidth * 50.0f);
    return reading;
}

float BoardGestures::PinchZoomChange(const PinchReading& reading, float minFingerSpeed) {
    const bool moving = reading.fingerSpeedA > minFingerSpeed &&
                        reading.fingerSpeedB > minFingerSpeed && reading.angle > pinchAngle;
    if (!moving) {
        return 0.0f;
    }
    if (reading.pinchDelta > 0.0f) {
        return -reading.step;
    }
    if (reading.pinchDelta < 0.0f) {
        return reading.step;
    }
    return 0.0f;
}

// A NaN cap acts as minZoom, because fmax returns its other argument.
float BoardGestures::ClampZoom(float size, float cap, float current) {
    if (!std::isfinite(size)) {
        return current;
    }
    // A cap below the floor still leaves the floor.
    return engine::Mathf::Clamp(size, minZoom, std::fmax(cap, minZoom));
}

float BoardGestures::DragTurnStep(float dx, float screenWidth) {
    if (!(screenWidth > 0.0f)) {
        return 0.0f;
    }
    return Finite(dx / screenWidth * -360.0f);
}

}  // namespace blockbox
