#pragma once
// The level browser's pictures, painted in code and registered under the browser's
// resource names: tile frames (empty, saved, stamp), the starter previews, the shadow, the
// delete badge, the stamp clock, the strip tiles and marker, the page arrows, the tabs and
// the pop-up's card and buttons.
#include "engine/render/Sprite.h"

namespace blockbox {

class BrowserArt {
public:
    BrowserArt() = delete;

    // Tiles are this many pixels at 100 pixels a world unit: the size of a tile's box.
    static constexpr int tileWidth = 289;
    static constexpr int tileHeight = 298;

    // Registers every picture once per run.
    static void Register();

    static engine::Ref<engine::Sprite> Background();
    static engine::Ref<engine::Sprite> Placeholder();
    static engine::Ref<engine::Sprite> Arrow(bool next);
    static engine::Ref<engine::Sprite> Tab(bool selected);
    static engine::Ref<engine::Sprite> Card(int width, int height);
    static engine::Ref<engine::Sprite> RoundButton(bool confirm);
    // Going on with the last creation: a play triangle on a sunny disc.
    static engine::Ref<engine::Sprite> ScratchIcon();
};

}  // namespace blockbox
