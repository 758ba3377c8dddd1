#include "app/board/TutorialHandPrefab.h"

#include "app/board/RoundArt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUITexture.h"
#include "game/board/TutorialHand.h"
#include "game/foundation/SceneLookup.h"

namespace blockbox {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Keeps the tutorial camera's view the board camera's (the board camera's zoom changes).
class ViewMatch : public engine::Behaviour {
public:
    void LateUpdate() override {
        auto own = GetComponent<engine::Camera>();
        auto parent = gameObjectPtr()->transformPtr()->parent();
        auto board = parent ? parent->gameObjectPtr()->GetComponent<engine::Camera>()
                            : Ref<engine::Camera>();
        if (!own || !board) {
            return;
        }
        own->orthographic = board->orthographic;
        own->orthographicSize = board->orthographicSize;
        own->fieldOfView = board->fieldOfView;
        own->nearClipPlane = board->nearClipPlane;
        own->farClipPlane = board->farClipPlane;
    }
};

// Puts the hand's picture on the screen where the tutorial camera sees the hand, the
// fingertip on the spot.
class HandPicture : public engine::Behaviour {
public:
    void LateUpdate() override {
        auto camera = ComponentOfTagged<engine::Camera>(TutorialHand::secondCameraTag);
        auto hand = gameObjectPtr()->transformPtr()->parent();
        if (!camera || !hand) {
            return;
        }
        const Vector3 view = camera->WorldToViewportPoint(hand->position());
        gameObjectPtr()->transformPtr()->SetPosition(
            {view.x, view.y, TutorialHandPrefab::pictureDepth});
        auto picture = GetComponent<engine::GUITexture>();
        const float height = 0.16f * static_cast<float>(engine::Screen::height());
        const float scale = height / static_cast<float>(RoundArt::handHeight);
        picture->pixelInset =
            engine::Rect(-RoundArt::fingertip.x * scale, -RoundArt::fingertip.y * scale,
                         RoundArt::handWidth * scale, height);
        picture->SetEnabled(true);
    }
};

}  // namespace

Ref<engine::Prefab> TutorialHandPrefab::Get() {
    static Ref<engine::Prefab> prefab = engine::New<engine::Prefab>("TutorialHand", [] {
        Ref<GameObject> hand = GameObject::Create("TutorialHand");
        hand->AddComponent<TutorialHand>();
        Ref<GameObject> picture = GameObject::Create("HandPicture");
        picture->transformPtr()->SetParent(hand->transform(), false);
        picture->transformPtr()->SetLocalScale(Vector3::zero());
        auto texture = picture->AddComponent<engine::GUITexture>();
        texture->texture = RoundArt::Hand();
        // Shown once it has been put where the hand is.
        texture->SetEnabled(false);
        picture->AddComponent<HandPicture>();
        return hand;
    });
    return prefab;
}

void TutorialHandPrefab::AddTutorialCamera(const Ref<engine::Camera>& boardCamera) {
    Ref<GameObject> object = GameObject::Create("TutorialCamera");
    object->tag = TutorialHand::secondCameraTag;
    object->transformPtr()->SetParent(boardCamera->transform(), false);
    // Ten units before the board's middle: the tutorial's points over the buttons (ten
    // units before this camera) lie in the board's middle plane, so the hand's glides
    // between buttons and pieces stay short. Straight views show the same from anywhere on
    // their axis.
    object->transformPtr()->SetLocalPosition({0.0f, 0.0f, TutorialHandPrefab::cameraAdvance});
    auto camera = object->AddComponent<engine::Camera>();
    camera->cullingMask = 0;
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    camera->SetEnabled(false);
    object->AddComponent<ViewMatch>()->LateUpdate();
}

}  // namespace blockbox
