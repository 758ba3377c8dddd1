/*
 * Turns a press on the palette image into one of 24 fixed swatches. Update polls the mouse and
 * calls Press when the pointer is over the image and Blocked allows it. Press converts the pointer
 * to a texture position, lets NearestSwatch choose, passes the colour on through BoardLinks and
 * moves the marker. It leaves row, column and pressed behind, which the release in Update reads to
 * count the colour. Start must have run first, since without an editor state presses are blocked.
 */
#include "game/board/ColourPalettePicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <string>

#include "engine/core/NullReferenceException.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;

// Swatch positions as fractions of the image's width and height. Row 0 has the largest v, and
// kRowLetters follows the same row order.
constexpr float kU[ColourPalettePicker::columns] = {0.096f, 0.213f, 0.327f, 0.441f,
                                                    0.554f, 0.672f, 0.785f, 0.903f};
constexpr float kV[ColourPalettePicker::rows] = {0.75f, 0.504f, 0.248f};
const char* const kRowLetters[ColourPalettePicker::rows] = {
    FoundationNames::rowLetter0, FoundationNames::rowLetter1, FoundationNames::rowLetter2};

// An unset callback throws instead of counting as false, so a missing link cannot quietly let
// presses through.
bool Required(const std::function<bool()>& flag, const char* what) {
    if (!flag) {
        throw engine::NullReferenceException(std::string("ColourPalettePicker: no ") + what);
    }
    return flag();
}

}  // namespace

// The index must lie in 0 to 23. Index 10 gives column 2 and row 1, so (0.327, 0.504).
engine::Vector2 ColourPalettePicker::SwatchTexel(int index) {
    return {kU[index % columns], kV[index / columns]};
}

// Distances are in fractions of the image, not pixels, so its shape on screen does not affect the
// choice. The starting value exceeds any distance within the image.
int ColourPalettePicker::NearestSwatch(const engine::Vector2& texel) {
    float best = 1000000.0f;
    int choice = 0;
    for (int i = 0; i < swatchCount; ++i) {
        const float distance = engine::Vector2::Distance(SwatchTexel(i), texel);
        if (distance < best) {
            best = distance;
            choice = i;
        }
    }
    return choice;
}

void ColourPalettePicker::Start() {
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    usageStats = UsageStats::instance;
    selectionMarker = engine::GameObject::FindWithTag(N::paletteMarkerTag);
    pressed = false;
    for (int i = 0; i < swatchCount; ++i) {
        swatches[static_cast<std::size_t>(i)] = SwatchTexel(i);
    }
}

// The order matters: without an editor state, or during a round, the callbacks are not asked and
// so cannot throw.
bool ColourPalettePicker::Blocked() const {
    return !editorState || editorState->roundPlaying ||
           Required(BoardLinks::Get().replayBusy, "build replay") ||
           Required(BoardLinks::Get().gateShown, "grown-up gate");
}

void ColourPalettePicker::Update() {
    auto own = GetComponent<engine::GUITexture>();
    if (!own) {
        return;
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && own->HitTest(mouse) && !Blocked()) {
        Press();
    }
    if (engine::Input::GetMouseButtonUp(0) && own->HitTest(mouse) && editorState &&
        !editorState->roundPlaying && pressed) {
        pressed = false;
        if (row >= 0 && row < rows && usageStats) {
            // Columns count from 1 here and rows from 0: swatch 10 is counted as "3" followed by
            // the letter of row 1.
            usageStats->CountColour(std::to_string(column) + kRowLetters[row]);
        }
    }
}

void ColourPalettePicker::Press() {
    pressed = true;
    auto own = GetComponent<engine::GUITexture>();
    auto texture = own->texture.As<engine::Texture2D>();
    if (!texture) {
        throw engine::NullReferenceException("ColourPalettePicker: the palette shows no image");
    }
    const engine::Rect r = own->GetScreenRect();
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // Guards the divisions below; written as a negated test, it also stops on NaN.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) {
        return;
    }
    // Rounds down to a whole texel. With the image 400 pixels wide on screen and 512 in the
    // texture, a press 130 pixels in gives 166, and 166 / 512 = 0.324 is nearest to column 2 at
    // 0.327.
    const float px = std::trunc((mouse.x - r.x) / r.width * w);
    const float py = std::trunc((mouse.y - r.y) / r.height * h);
    const int choice = NearestSwatch({px / w, py / h});
    row = choice / columns;
    column = choice % columns + 1;
    const engine::Vector2 swatch = SwatchTexel(choice);
    // Read at the swatch's own position, so a press near its edge gives the same colour as one in
    // its middle.
    const engine::Color colour =
        texture->GetPixel(static_cast<int>(swatch.x * w), static_cast<int>(swatch.y * h));
    const auto& choose = BoardLinks::Get().choosePaint;
    if (!choose) {
        throw engine::NullReferenceException("ColourPalettePicker: nothing keeps the colour");
    }
    choose(colour, swatch);
    if (selectionMarker) {
        engine::Transform& marker = *selectionMarker->transformPtr();
        engine::Vector3 position = marker.position();
        // The marker's x and y are fractions of the screen, hence the division by its size; z is
        // kept.
        position.x = (r.x + swatch.x * r.width) / static_cast<float>(engine::Screen::width());
        position.y = (r.y + swatch.y * r.height) / static_cast<float>(engine::Screen::height());
        marker.SetPosition(position);
    }
}

}  // namespace blockbox
