/*
 * Polls the button's own picture for a tap and answers only the first, since pressed_ is set there
 * and not cleared.
 */
#include "app/flow/WorkshopButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/HudTap.h"
#include "game/voxel/maker/MakerNames.h"

namespace blockbox {

void WorkshopButton::Update() {
    auto texture = GetComponent<engine::GUITexture>();
    if (pressed_ || !TappedOn(texture.get())) {
        return;
    }
    pressed_ = true;
    // Without a pressed picture the current one stays, and the scene is still loaded.
    if (pressedTexture) {
        texture->texture = pressedTexture;
    }
    engine::SceneManager::LoadScene(MakerNames::workshopSceneName);
}

}  // namespace blockbox
