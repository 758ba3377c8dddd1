#include "app/flow/PlayButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "game/foundation/HudTap.h"
#include "game/levels/StartupLevelInstaller.h"

namespace blockbox {

void PlayButton::Update() {
    auto texture = GetComponent<engine::GUITexture>();
    if (pressed_ || !TappedOn(texture.get())) {
        return;
    }
    if (!installer) {
        throw engine::NullReferenceException("PlayButton: no level installer");
    }
    // One tap opens the level; the scene load follows at the end of the frame.
    pressed_ = true;
    if (pressedTexture) {
        texture->texture = pressedTexture;
    }
    installer->OpenFirstSlot();
}

}  // namespace blockbox
