/*
 * Animates a pop-up's x and y scale in two coroutines that step once per frame and share
 * startTime, so one has to finish before the other starts. Open enables the button and the child
 * pictures before growing. Close shrinks, hides the pictures, passes the answer to the badges on
 * the tiles named itemName and disables the button last, so SetItemName has to run before it
 * reaches the tiles.
 */
#include "game/foundation/ScalePopup.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/foundation/BrowserTags.h"
#include "game/foundation/DeleteModeTarget.h"

namespace blockbox {

using engine::GameObject;
using engine::Mathf;
using engine::Ref;
using engine::Time;
using engine::Transform;

void ScalePopup::Start() {
    tilePage = GameObject::FindWithTag(BrowserTags::tilePageTag);
    SetScale(0.0f);
}

void ScalePopup::SetItemName(const std::string& name) {
    itemName = name;
}

engine::Coroutine ScalePopup::Open() {
    if (buttonBehaviour) {
        buttonBehaviour->SetEnabled(true);
    }
    SetChildImages(true);
    startTime = Time::time();
    while (gameObjectPtr()->transformPtr()->localScale().x < openScale) {
        // With the default half second, 0.25 s gives a ratio of 0.5 and, by smooth-step, half the
        // open size; the loop ends once the full size is reached.
        SetScale(Mathf::SmoothStep(closedScale, openScale, (Time::time() - startTime) / duration));
        co_yield nullptr;
    }
}

engine::Coroutine ScalePopup::Close(bool confirm) {
    startTime = Time::time();
    // The loop can finish only when closedScale is at most 0.01, since the eased scale does not go
    // beneath it.
    while (gameObjectPtr()->transformPtr()->localScale().x > 0.01f) {
        SetScale(Mathf::SmoothStep(openScale, closedScale, (Time::time() - startTime) / duration));
        co_yield nullptr;
    }
    // Settled shut, not left at the last step's sliver.
    SetScale(closedScale);
    SetChildImages(false);
    if (tilePage) {
        // Collected first: a badge's answer may rebuild the page.
        std::vector<DeleteModeTarget*> targets;
        for (Transform* tile : tilePage->transformPtr()->children()) {
            // Tiles are matched by object name, so the badges of tiles that share the name all get
            // the answer.
            if (tile->gameObjectPtr()->name != itemName) {
                continue;
            }
            for (Transform* part : tile->children()) {
                auto renderer = part->gameObjectPtr()->GetComponent<engine::SpriteRenderer>();
                // The sorting order tells the badge from the tile's other sprites; parts without a
                // sprite renderer are passed over.
                if (!renderer || renderer->sortingOrder != BrowserTags::badgeOrder) {
                    continue;
                }
                for (const auto& component : part->gameObjectPtr()->components()) {
                    // The cast picks out the components that can take the answer, whatever their
                    // concrete type.
                    if (auto* target = dynamic_cast<DeleteModeTarget*>(component.get())) {
                        targets.push_back(target);
                    }
                }
            }
        }
        for (DeleteModeTarget* target : targets) {
            target->StopWiggle(confirm);
        }
    }
    if (buttonBehaviour) {
        buttonBehaviour->SetEnabled(false);
    }
}

void ScalePopup::SetChildImages(bool enabled) {
    for (Transform* child : gameObjectPtr()->transformPtr()->children()) {
        if (auto image = child->gameObjectPtr()->GetComponent<engine::Image>()) {
            image->SetEnabled(enabled);
        }
        // A pop-up drawn in the world: its pictures go too, so no speck stays at 1 %.
        for (const auto& renderer : child->gameObjectPtr()->GetComponents<engine::Renderer>()) {
            renderer->SetEnabled(enabled);
        }
    }
}

void ScalePopup::SetScale(float s) {
    gameObjectPtr()->transformPtr()->SetLocalScale(engine::Vector3(s, s, 0.0f));
}

}  // namespace blockbox
