/*
 * Flies an object out of a camera's view and destroys it there. Launch picks the camera, stores
 * the direction and starts FlyRoutine, which works out one speed and then, frame by frame, tests
 * visibility before moving. The object is also destroyed when there is no renderer or camera to
 * test against, since the flight would then have no end condition.
 */
#include "game/figures/LaunchedFigure.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/GeometryUtility.h"
#include "engine/text/NumberText.h"
#include "engine/time/Time.h"
#include "game/figures/FigureNames.h"
#include "game/foundation/FoundationNames.h"

using namespace engine;

namespace blockbox {

void LaunchedFigure::Start() {
    FindReferences();
}

void LaunchedFigure::FindReferences() {
    // Set even when a lookup fails, so Launch does not repeat the search.
    referencesFound_ = true;
    if (Ref<GameObject> manager = GameObject::Find(FoundationNames::managerObjectName)) {
        editorState = manager->GetComponent<EditorState>();
    }
    if (Ref<GameObject> cameraObject = GameObject::FindWithTag(FigureNames::figureCameraTag)) {
        taggedCamera = cameraObject->GetComponent<Camera>();
    }
    viewCamera = taggedCamera;
}

void LaunchedFigure::Launch(const Vector3& flightDirection) {
    if (!referencesFound_) {
        FindReferences();  // launched in the frame it was made, before Start
    }
    viewCamera = editorState && editorState->useAltCamera ? editorState->altCamera : taggedCamera;
    direction = flightDirection;
    StartCoroutine(FlyRoutine());
}

bool LaunchedFigure::IsVisibleTo(const Ref<Renderer>& renderer, const Ref<Camera>& camera) {
    if (!renderer || !camera) {
        return false;
    }
    const auto planes = camera->frustumPlanes();
    return GeometryUtility::TestPlanesAABB(planes, renderer->bounds());
}

float LaunchedFigure::FlightSpeed(const Camera& camera) {
    const Vector3 corner = camera.ScreenToWorldPoint(
        Vector3(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0.0f));
    // The nearer corner.z is to -361 from below, the slower the flight: -381 gives 40, while -363
    // gives 4 and is raised to 10. A NaN or infinite result also becomes 10.
    const float speed = 2.0f * (-361.0f - corner.z);
    return std::isfinite(speed) && speed > minimumSpeed ? speed : minimumSpeed;
}

Coroutine LaunchedFigure::FlyRoutine() {
    Ref<Renderer> renderer = GetComponent<Renderer>();
    // The object's own renderer is preferred; otherwise the bounds come from one found among its
    // children.
    if (!renderer) {
        renderer = GetComponentInChildren<Renderer>();
    }
    if (!viewCamera || !renderer) {
        Debug::LogWarning("LaunchedFigure on " + gameObjectPtr()->name + ": no " +
                          (viewCamera ? "renderer" : "camera") +
                          " to fly by; the figure is taken off at once");
        Destroy(gameObject());
        co_return;
    }
    const float speed = FlightSpeed(*viewCamera);
    Debug::Log(FigureNames::launchSpeedMessage + NumberText::FormatG7(speed));
    while (true) {
        // Both references are tested again each frame, as either may be destroyed during the
        // flight.
        if (!renderer || !viewCamera || !IsVisibleTo(renderer, viewCamera)) {
            Destroy(gameObject());
            co_return;
        }
        transform()->Translate(direction * (speed * Time::deltaTime()));
        co_yield nullptr;
    }
}

}  // namespace blockbox
