/*
 * Sizes an overlay from the camera view, parks it below the view and slides it in and out with
 * coroutines. Start finds the collaborators by tag and runs Layout, which sets hiddenPosition, the
 * start of Show and the goal of Hide, so neither may run before it. Both also switch colliders on
 * the way. The shown flag turns true after arrival and false once Hide is complete, and
 * OnMouseDown relies on it.
 */
#include "game/foundation/SelectionScreen.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/BrowserTags.h"
#include "game/foundation/ModeButton.h"
#include "game/foundation/TileColliders.h"

namespace blockbox {

using engine::GameObject;
using engine::Mathf;
using engine::Ref;
using engine::Time;
using engine::Transform;
using engine::Vector3;

void SelectionScreen::Start() {
    shareButton = GameObject::FindWithTag(BrowserTags::shareButtonTag);
    tilePage = GameObject::FindWithTag(BrowserTags::tilePageTag);
    shareTarget = GameObject::FindWithTag(BrowserTags::shareTargetTag);
    modeB = GameObject::FindWithTag(BrowserTags::modeBTag);
    modeA = GameObject::FindWithTag(BrowserTags::modeATag);
    extraButtons = GameObject::FindWithTag(BrowserTags::extraButtonsTag);
    Layout();
}

void SelectionScreen::Layout() {
    Ref<engine::Camera> camera = engine::Camera::main();
    Ref<engine::Renderer> renderer = gameObjectPtr()->GetComponent<engine::Renderer>();
    if (!camera || !renderer) {
        return;
    }
    // The screen's upper right corner in the world; with the view centred on the origin, right and
    // top are half its width and height.
    Vector3 corner =
        camera->ScreenToWorldPoint(Vector3(static_cast<float>(engine::Screen::width()),
                                           static_cast<float>(engine::Screen::height()), 0));
    float right = corner.x;
    float top = corner.y;
    Transform* own = gameObjectPtr()->transformPtr();
    Vector3 size = renderer->bounds().size();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    // Makes the picture 40 % of the view's width and 80 % of its height, provided it starts at
    // scale 1: with right 5 and size.x 2, the x scale is 4 / 2 = 2.
    own->SetLocalScale(Vector3(right * 0.8f / size.x, top * 1.6f / size.y, 1));
    // Measured again because the bounds changed with the scale.
    Vector3 size2 = renderer->bounds().size();
    Vector3 position = own->position();
    // With top 5, height 8 and a centred pivot, the centre goes to -9.8 and the upper edge to
    // -5.8, below the view's lower edge at -5.
    position.y = -0.6f * size2.y - top;
    own->SetPosition(position);
    hiddenPosition = position;
    if (auto box = gameObjectPtr()->GetComponent<engine::BoxCollider>()) {
        Vector3 boxSize = box->size();
        // A box that fitted the picture now spans the whole view, so taps beside the picture hit
        // it too: with right 5 and a picture 4 wide, its x grows by 10 / 4 = 2.5.
        box->SetSize(
            Vector3(2 * right / size2.x * boxSize.x, 2 * top / size2.y * boxSize.y, boxSize.z));
    }
}

void SelectionScreen::OnMouseDown() {
    if (shown) {
        StartCoroutine(Hide());
    }
}

engine::Coroutine SelectionScreen::Show() {
    if (tilePage) {
        TileColliders::DisableAll(*tilePage);
    }
    float start = Time::time();
    Transform* own = gameObjectPtr()->transformPtr();
    while (own->position().y < shownPosition.y) {
        // The factor 2 makes the slide last half a second.
        SetY(Mathf::SmoothStep(hiddenPosition.y, shownPosition.y, (Time::time() - start) * 2));
        co_yield nullptr;
    }
    SetOwnCollider(true);
    // The slide moved y alone; x and z take their final values here in one step.
    own->SetPosition(shownPosition);
    shown = true;
}

engine::Coroutine SelectionScreen::Hide() {
    // Switched off before the slide: shown stays true until the end, so another tap would start a
    // second Hide.
    SetOwnCollider(false);
    float start = Time::time();
    Transform* own = gameObjectPtr()->transformPtr();
    while (own->position().y > hiddenPosition.y) {
        SetY(Mathf::SmoothStep(shownPosition.y, hiddenPosition.y, (Time::time() - start) * 2));
        co_yield nullptr;
    }
    if (shareTarget) {
        if (auto box = shareTarget->GetComponent<engine::BoxCollider>()) {
            box->SetEnabled(false);
        }
    }
    own->SetPosition(hiddenPosition);
    if (shareButton) {
        if (auto texture = shareButton->GetComponent<engine::GUITexture>()) {
            texture->SetEnabled(true);
        }
    }
    ModeButton::Arm(shareButton, true);
    ModeButton::Arm(modeB, true);
    ModeButton::Arm(modeA, true);
    if (tilePage) {
        TileColliders::EnableUsed(*tilePage);
    }
    if (extraButtons) {
        for (Transform* child : extraButtons->transformPtr()->children()) {
            // The excluded item is skipped, so its collider stays as it was.
            if (child->gameObjectPtr()->name == BrowserTags::excludedItemName) {
                continue;
            }
            TileColliders::SetTile(*child->gameObjectPtr(), true);
        }
    }
    shown = false;
}

void SelectionScreen::SetOwnCollider(bool enabled) {
    TileColliders::SetTile(*gameObjectPtr(), enabled);
}

void SelectionScreen::SetY(float y) {
    Transform* own = gameObjectPtr()->transformPtr();
    Vector3 position = own->position();
    position.y = y;
    own->SetPosition(position);
}

}  // namespace blockbox
