#pragma once
// The workshop's pictures, drawn in code once and shared: the paint palette (big round
// swatches on a card), the tool buttons' icons (add, remove, paint, save, back to the
// workshop), the ready models' buttons, the lesson's hint bubbles, the swatch marker, the
// toolbar strip, tile cards and the placeholder a gallery tile shows when its picture is
// missing.
#include "app/workshop/WorkshopModels.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace blockbox {

class WorkshopArt {
public:
    WorkshopArt() = delete;

    enum class Icon { Add, Remove, Paint, Save, Build, Close };

    static constexpr int paletteColumns = 2;
    static constexpr int paletteRows = 8;
    static constexpr int paletteWidth = 120;
    static constexpr int paletteHeight = 440;
    static constexpr int iconSize = 96;

    // The swatch colours, row by row from the top, left to right.
    static engine::Color Swatch(int index);
    // Where swatch `index` is centred in the palette picture (pixels, y up).
    static engine::Vector2 SwatchCentre(int index);

    static engine::Ref<engine::Sprite> Palette();
    static engine::Ref<engine::Sprite> IconSprite(Icon icon, bool selected);
    // A ready model's button: the model drawn voxel by voxel on a button face.
    static engine::Ref<engine::Sprite> ModelIcon(WorkshopModels::Model model, bool selected);
    static engine::Ref<engine::Sprite> Marker();
    // The tutorial's pointing hand; its fingertip is at handTip of the picture.
    static engine::Ref<engine::Sprite> Hand();
    static constexpr int handSize = 96;
    static constexpr float handTipX = 0.22f, handTipY = 0.94f;
    // The lesson's speech bubbles (hint cards), their tail pointing down or to the right;
    // the tail takes tailLength pixels of that side.
    enum class Tail { Down, Right };
    static constexpr int tailLength = 18;
    static engine::Ref<engine::Sprite> HintBubble(int width, int height, Tail tail);
    static engine::Ref<engine::Sprite> Toolbar();
    static engine::Ref<engine::Sprite> TileCard();
    static engine::Ref<engine::Sprite> Placeholder();
};

}  // namespace blockbox
