#pragma once
// A text label for UI and for the world. Under a canvas it draws with the canvas; on its
// own it draws through a MeshRenderer on its object (added when first drawn), a font
// size unit being a tenth of a world unit, sorted by sortingOrder.
//
// Alignment (nine positions, justified), bold, margins inside the rect, word wrapping,
// overflow (drawn, cut with an ellipsis, cut), auto size between two sizes. Rich-text tags
// show as typed.
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/TextOptions.h"

namespace engine {

class Mesh;

class Label : public Graphic {
public:
    // World units per font size unit outside a canvas.
    static constexpr float kWorldUnitsPerPoint = 0.1f;

    Label();
    Label(const Label& other);

    void OnAttached() override;
    void OnActivated() override;
    void OnDeactivated() override;

    std::string text;
    // Null: the default font.
    Ref<Font> font;
    float fontSize = 36.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    TextAlignmentOptions alignment = TextAlignmentOptions::TopLeft;
    FontStyle fontStyle = FontStyle::Normal;
    // Inside the rect: left, top, right, bottom.
    Vector4 margin = Vector4::zero();
    bool enableWordWrapping = true;
    TextOverflowModes overflowMode = TextOverflowModes::Overflow;
    // Extra space between lines, in hundredths of the font size.
    float lineSpacing = 0.0f;
    // World labels: order among renderers of the same sorting layer.
    int sortingOrder = 0;

    bool isText() const override { return true; }
    Font* textFont() const override;
    Ref<Texture> mainTexture() const override;
    void PopulateMesh(UIMesh& mesh, const GraphicContext& context) override;

    // Laid out now, in the current rect.
    const TextLayoutResult& layout();
    void ForceMeshUpdate() { cache_.Invalidate(); }
    // The size used after auto sizing.
    float currentFontSize();
    bool isTextTruncated();
    // Where the shown text is, in local space.
    Bounds textBounds();
    float renderedWidth();
    float renderedHeight();
    // Size the text wants at fontSize (margins included), unwrapped and wrapped to the
    // current width.
    float preferredWidth();
    float preferredHeight();
    Vector2 GetPreferredValues();
    Vector2 GetPreferredValues(const std::string& otherText);
    Vector2 GetPreferredValues(const std::string& otherText, float width, float height);

    // Not under a canvas: drawn on its own in the world.
    bool isWorldSpace() const;
    // Engine side: rebuilds the world mesh (adding the MeshFilter and MeshRenderer it
    // draws with when missing); current until the font's atlas changes size.
    void UpdateWorldMesh();
    bool worldMeshCurrent() const;
    static const std::vector<Label*>& activeLabels();

private:
    TextLayoutSettings Settings(float scale) const;
    // The layout box in local space (inside the margins).
    Rect Box() const;
    float LayoutScale() const;
    Ref<Font> Face() const;

    TextLayoutCache cache_;
    Ref<Mesh> worldMesh_;
    int worldAtlasWidth_ = 0;
    int worldAtlasHeight_ = 0;
};

}  // namespace engine
