#include "app/board/EditorHudLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/ColourPalettePicker.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/IconSwapSlide.h"
#include "game/foundation/PanelManager.h"
#include "game/levels/PersistentController.h"

namespace blockbox {
namespace {

using engine::Vector3;

void Put(const engine::Ref<engine::GameObject>& object, const Vector3& position,
         const Vector3& scale) {
    if (object) {
        object->transformPtr()->SetLocalPosition(position);
        object->transformPtr()->SetLocalScale(scale);
    }
}

// Keeps the x and y scale the panel manager gave; only the place changes.
void Move(const engine::Ref<engine::GameObject>& object, float x, float y, float z) {
    if (object) {
        object->transformPtr()->SetLocalPosition({x, y, z});
    }
}

}  // namespace

void EditorHudLayout::Start() {
    // The panel manager hides the preview at its start; this editor shows it.
    if (previewButton) {
        previewButton->SetActive(true);
    }
    Layout();
    // The editor opens on the first look.
    if (EnvironmentPreset::Instance) {
        EnvironmentPreset::Instance->Apply(0);
    }
}

void EditorHudLayout::Update() {
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) {
        if (PanelManager::instance) {
            PanelManager::instance->Relayout();
        }
        Layout();
    }
}

void EditorHudLayout::Layout() {
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    if (width_ <= 0 || height_ <= 0) {
        return;
    }
    const float a = static_cast<float>(width_) / static_cast<float>(height_);
    Put(bottomBar, {0.5f, bottomBarHeight * 0.5f, -5.0f}, {1.0f, bottomBarHeight, 1.0f});
    Put(sideBar, {1.0f - sideStripWidth * 0.5f, 0.5f + bottomBarHeight * 0.5f, -5.0f},
        {sideStripWidth, 1.0f - bottomBarHeight, 1.0f});

    // The palette card (8 : 3.1) on the left of the bottom bar, as wide as the bar lets it.
    const float cardAspect = 200.0f / 512.0f;
    float paletteWidth = std::min(0.34f, (bottomBarHeight - 0.025f) / (cardAspect * a));
    Put(palette, {0.012f + paletteWidth * 0.5f, bottomBarHeight * 0.5f, 1.0f},
        {paletteWidth, paletteWidth * cardAspect * a, 1.0f});
    PlaceTypeButtons(a, 0.024f + paletteWidth, 0.885f);
    PlaceActionButtons(a);
    // The marker rings the swatch of the current colour.
    if (palette && swatchMarker) {
        const engine::Vector2 texel = PersistentController::instance
                                          ? PersistentController::instance->GetTexel()
                                          : ColourPalettePicker::SwatchTexel(0);
        const engine::Vector2 swatch =
            ColourPalettePicker::SwatchTexel(ColourPalettePicker::NearestSwatch(texel));
        const Vector3 centre = palette->transformPtr()->localPosition();
        const Vector3 size = palette->transformPtr()->localScale();
        const float ring = paletteWidth * 0.16f;
        Put(swatchMarker,
            {centre.x + (swatch.x - 0.5f) * size.x, centre.y + (swatch.y - 0.5f) * size.y, 2.0f},
            {ring, ring * a, 1.0f});
    }
    if (dropCursor) {
        dropCursor->transformPtr()->SetLocalScale({0.06f, 0.06f * a, 1.0f});
    }

    // Paint modes in the top right corner, left of the right strip.
    for (std::size_t i = 0; i < paintModeButtons.size(); ++i) {
        const auto& button = paintModeButtons[i];
        if (!button) {
            continue;
        }
        const float s = button->transformPtr()->localScale().x;
        const float y = 1.0f - s * a * 0.5f - 0.012f;
        Move(button,
             0.91f - s * (static_cast<float>(paintModeButtons.size() - i) - 0.5f) -
                 0.01f * static_cast<float>(paintModeButtons.size() - 1 - i),
             y, 1.0f);
    }

    // The current look at the top of the right strip, its six buttons below it.
    const float x = 1.0f - sideStripWidth * 0.5f;
    const float badge = 0.062f;
    Put(presetDisplay, {x, 1.0f - badge * a * 0.5f - 0.015f, 1.0f}, {badge, badge * a, 1.0f});
    if (presets) {
        engine::Transform& group = *presets->transformPtr();
        const float top = 1.0f - badge * a - 0.05f;
        const float s = std::min(0.055f, (top - bottomBarHeight - 0.02f) / (6.0f * 1.15f * a));
        for (int i = 0; i < group.childCount(); ++i) {
            const float y = top - s * a * (0.5f + 1.15f * static_cast<float>(i));
            group.GetChild(i)->SetLocalPosition({x, y, 1.0f});
            group.GetChild(i)->SetLocalScale({s, s * a, 1.0f});
        }
    }
}

void EditorHudLayout::PlaceActionButtons(float a) {
    // The save button's place and size (the panel manager's table): the row goes on from it.
    const float size = 0.07f;
    const float gap = 0.012f;
    const float y = 0.92f;
    float x = 0.039f + size * 0.5f + gap;
    for (const auto& button : actionButtons) {
        if (!button) {
            continue;
        }
        // The preview shows a thumbnail of the screen, so it keeps the screen's shape.
        // On a tall screen it is narrowed to stand no taller than its neighbours.
        const bool preview = button == previewButton;
        const float width = preview ? size * 1.25f * std::min(1.0f, a) : size;
        const float height = preview ? width : size * a;
        Put(button, {x + width * 0.5f, y, 1.0f}, {width, height, 1.0f});
        x += width + gap;
    }
    if (previewButton) {
        if (auto icon = previewButton->GetComponentInChildren<IconSwapSlide>(true)) {
            icon->flyTarget = previewButton->transformPtr()->position();
            icon->flyTarget.z = 6.0f;
            icon->startPosition.z = 6.0f;
        }
    }
    for (std::size_t i = 0; i < sideButtons.size(); ++i) {
        Put(sideButtons[i], {0.039f, 0.6f - static_cast<float>(i) * (size + gap) * a, 1.0f},
            {size, size * a, 1.0f});
    }
    // The slot panel's height keeps its slot buttons in the screen's shape.
    if (slotPanel) {
        const Vector3 at = slotPanel->transformPtr()->position();
        Put(slotPanel, at, {slotPanelWidth, slotPanelWidth * 0.15f, 1.0f});
    }
}

void EditorHudLayout::PlaceTypeButtons(float a, float left, float right) {
    if (!typeButtons) {
        return;
    }
    engine::Transform& group = *typeButtons->transformPtr();
    std::vector<engine::Transform*> shown;
    for (int i = 0; i < group.childCount(); ++i) {
        engine::Transform* child = group.GetChild(i).get();
        if (child->gameObjectPtr()->activeSelf()) {
            shown.push_back(child);
        }
    }
    if (shown.empty()) {
        return;
    }
    // As many rows as the bar holds at the usual button's size (the few large ones overlap
    // their neighbours' margins a little); the buttons keep the size the panel manager gave
    // them unless a row still does not fit, when they all shrink alike.
    const float usual = shown.front()->localScale().x;
    const float gap = 0.006f;
    const float barHeight = bottomBarHeight - 0.02f;
    const int rows = std::max(1, std::min(3, static_cast<int>(barHeight / (usual * a))));
    const int perRow =
        static_cast<int>(std::ceil(static_cast<float>(shown.size()) / static_cast<float>(rows)));
    float widest = 0.0f;
    for (int row = 0; row < rows; ++row) {
        float width = 0.0f;
        for (int k = row * perRow; k < std::min<int>((row + 1) * perRow, shown.size()); ++k) {
            width += shown[static_cast<std::size_t>(k)]->localScale().x + gap;
        }
        widest = std::max(widest, width - gap);
    }
    const float shrink = widest > 0.0f ? std::min(1.0f, (right - left) / widest) : 1.0f;
    const float rowPitch = barHeight / static_cast<float>(rows);
    for (int row = 0; row < rows; ++row) {
        // Rows start together, centred as a block in the room they have.
        float x = left + ((right - left) - widest * shrink) * 0.5f;
        const float y = bottomBarHeight - 0.01f - rowPitch * (static_cast<float>(row) + 0.5f);
        for (int k = row * perRow; k < std::min<int>((row + 1) * perRow, shown.size()); ++k) {
            engine::Transform& button = *shown[static_cast<std::size_t>(k)];
            Vector3 scale = button.localScale();
            if (shrink < 1.0f) {
                scale = {scale.x * shrink, scale.x * shrink * a, scale.z};
                button.SetLocalScale(scale);
            }
            button.SetLocalPosition({x + scale.x * 0.5f, y, 1.0f});
            x += scale.x + gap * shrink;
        }
    }
}

}  // namespace blockbox
