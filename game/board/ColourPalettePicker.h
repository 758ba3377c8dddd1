#pragma once
// The palette image (8 columns by 3 rows of swatches) as a colour picker: a press reads
// the texel under the finger, snaps it to the nearest of the 24 swatches, stores that
// swatch's colour and texel as the next piece's and puts the selection marker on it; the
// release over the palette counts the colour's use. Presses are ignored while a round
// plays, the build replay runs or the grown-up gate shows.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace blockbox {

class EditorState;
class UsageStats;

class ColourPalettePicker : public engine::Behaviour {
public:
    static constexpr int columns = 8;
    static constexpr int rows = 3;
    static constexpr int swatchCount = columns * rows;

    // Swatch i's texel: u of column i % 8, v of row i / 8.
    static engine::Vector2 SwatchTexel(int index);
    // The swatch nearest to a texel (the lower index on a tie).
    static int NearestSwatch(const engine::Vector2& texel);

    // ---- virtual operations, in slot order ----
    void Start() override;
    virtual void Refresh() {}
    void Update() override;

    // ---- fields ----
    engine::Ref<engine::GameObject> selectionMarker;
    std::array<engine::Vector2, swatchCount> swatches{};
    engine::Ref<UsageStats> usageStats;
    int row = 0;
    int column = 1;
    bool pressed = false;
    engine::Ref<EditorState> editorState;

private:
    bool Blocked() const;
    void Press();
};

}  // namespace blockbox
