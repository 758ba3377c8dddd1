#pragma once
// The play button of the start screen and the menu: a tap shows it pressed and opens the
// first level through the start screen's installer.
#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class StartupLevelInstaller;

class PlayButton : public engine::Behaviour {
public:
    void Update() override;

    engine::Ref<StartupLevelInstaller> installer;
    engine::Ref<engine::Texture2D> pressedTexture;

private:
    bool pressed_ = false;
};

}  // namespace blockbox
