#pragma once
// The pictures of the way into the game, drawn in code: the splash's backdrop and logo,
// the start screen's two pictures (the emblem, then the title scene), the menu's play
// button and the shelf the level buttons stand on. Made once and kept.
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class StartArt {
public:
    StartArt() = delete;

    static engine::Ref<engine::Texture2D> SplashBackdrop();
    // The three stacked toy blocks over the game's name in block letters.
    static engine::Ref<engine::Texture2D> SplashLogo();
    // Square: the stacked blocks on a round patch of garden.
    static engine::Ref<engine::Texture2D> Emblem();
    // The title scene: sky, hills, little creations and the name.
    static engine::Ref<engine::Texture2D> TitleScene();
    static engine::Ref<engine::Texture2D> PlayButton(bool pressed);
    // The menu's round button into the voxel workshop: a cube of voxels.
    static engine::Ref<engine::Texture2D> WorkshopButton(bool pressed);
    // A wooden shelf along the bottom where the level buttons stand.
    static engine::Ref<engine::Texture2D> Shelf();
};

}  // namespace blockbox
