#include "game/foundation/FlyToAndScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

void FlyToAndScale::Start() {
    SetUp();
}

// FlyTo may come before Start (the attacher flies a piece in the frame it makes it), so
// both set up on first use.
void FlyToAndScale::SetUp() {
    if (setUp_) {
        return;
    }
    setUp_ = true;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == WidgetNames::inertSceneNameA || scene == WidgetNames::inertSceneNameB) {
        return;
    }
    marker = transform()->Find(WidgetNames::flyMarkerPath);
    if (auto manager = engine::GameObject::Find(FoundationNames::managerObjectName)) {
        editorState = manager->GetComponent<EditorState>();
    }
}

void FlyToAndScale::Update() {
    if (!marker) {
        return;
    }
    if (!(gameObjectPtr()->transformPtr()->position().y > 0.0f)) {
        // Pieces on the ground row stay there until the piece or the board moves.
        SleepUntilMoved();
        return;
    }
    if (!markerRenderer_ || markerRendererOf_ != marker.get()) {
        markerRenderer_ = marker->GetComponent<engine::Renderer>();
        markerRendererOf_ = marker.get();
    }
    if (markerRenderer_) {
        markerRenderer_->SetEnabled(false);
        // Nothing enables the marker again, so every later frame would do nothing: leave the
        // per-frame list (a copy of the piece starts with its own check).
        dispatch_.update = false;
    }
}

void FlyToAndScale::OnDisable() {
    // The flight dies with the deactivated object: land at once, so the piece is where it
    // belongs if it comes back and the board takes touches again.
    if (flying_) {
        gameObjectPtr()->transformPtr()->SetPosition(target);
        gameObjectPtr()->transformPtr()->SetLocalScale(finalScale);
        Land();
    }
}

void FlyToAndScale::OnDestroy() {
    // A piece destroyed in flight must not leave the board locked.
    if (flying_) {
        Land();
    }
}

void FlyToAndScale::FlyTo(const engine::Vector3& newTarget, const engine::Vector3& newScale) {
    SetUp();
    target = newTarget;
    finalScale = newScale;
    flying_ = true;
    StartCoroutine(FlyRoutine());
}

engine::Coroutine FlyToAndScale::FlyRoutine() {
    engine::Transform* flyer = gameObjectPtr()->transformPtr();
    while (engine::Vector3::Distance(flyer->position(), target) > arriveDistance) {
        flyer->SetPosition(
            engine::Vector3::Lerp(flyer->position(), target, speed * engine::Time::deltaTime()));
        co_yield nullptr;
    }
    flyer->SetPosition(target);
    flyer->SetLocalScale(finalScale);
    Land();
}

void FlyToAndScale::Land() {
    flying_ = false;
    if (editorState) {
        editorState->inputLocked = false;
    }
}

}  // namespace blockbox
