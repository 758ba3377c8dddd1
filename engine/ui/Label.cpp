/*
 * Lays out text and turns it into glyph quads, either for a canvas or for a mesh of its own in the
 * world. PopulateMesh serves both routes; UpdateWorldMesh calls it with a camera-based density and
 * copies the result into worldMesh_. The measuring methods read the same cached layout or run a
 * separate one with the same settings as a base. A label with no canvas above it counts as world
 * space, which changes the layout scale and the default box.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGeometry.h"
#include "engine/ui/UIMaterials.h"
#include "engine/ui/WorldCanvasMesh.h"

namespace engine {
namespace {
// Raw pointers to the active labels: OnActivated adds one and OnDeactivated must remove it.
std::vector<Label*>& Registry() {
    static std::vector<Label*> labels;
    return labels;
}
}  // namespace

Label::Label() = default;

// Copies the settings but not the layout cache, the world mesh or the recorded atlas size, so two
// labels do not write into the same mesh.
Label::Label(const Label& other)
    : Graphic(other),
      text(other.text),
      font(other.font),
      fontSize(other.fontSize),
      enableAutoSizing(other.enableAutoSizing),
      fontSizeMin(other.fontSizeMin),
      fontSizeMax(other.fontSizeMax),
      alignment(other.alignment),
      fontStyle(other.fontStyle),
      margin(other.margin),
      enableWordWrapping(other.enableWordWrapping),
      overflowMode(other.overflowMode),
      lineSpacing(other.lineSpacing),
      sortingOrder(other.sortingOrder) {}

void Label::OnAttached() {
    // Must be read before the base call, which ensures a RectTransform exists. Asked afterwards, a
    // new label would look as if it already had a size and miss its default.
    bool hadRect = static_cast<bool>(gameObjectPtr()->GetComponent<RectTransform>());
    Graphic::OnAttached();
    if (!hadRect) {
        // A world label starts as a 20 x 5 unit box, a UI one as 200 x 50.
        auto rect = gameObjectPtr()->GetComponent<RectTransform>();
        rect->SetSizeDelta(isWorldSpace() ? Vector2(20.0f, 5.0f) : Vector2(200.0f, 50.0f));
    }
}

void Label::OnActivated() {
    Registry().push_back(this);
    // The renderer is switched just when the label has built a world mesh; before that, a
    // MeshRenderer on the object is left alone.
    if (auto renderer = gameObjectPtr()->GetComponent<MeshRenderer>(); renderer && worldMesh_) {
        renderer->SetEnabled(true);
    }
}

void Label::OnDeactivated() {
    Graphic::OnDeactivated();
    std::erase(Registry(), this);
    if (auto renderer = gameObjectPtr()->GetComponent<MeshRenderer>(); renderer && worldMesh_) {
        renderer->SetEnabled(false);
    }
}

const std::vector<Label*>& Label::activeLabels() {
    return Registry();
}

bool Label::isWorldSpace() const {
    return canvas() == nullptr;
}

Ref<Font> Label::Face() const {
    Ref<Font> face = font ? font : Font::Default();
    if (face && fontStyle == FontStyle::Bold) {
        face = face->bold();
    }
    return face;
}

Font* Label::textFont() const {
    return Face().get();
}

Ref<Texture> Label::mainTexture() const {
    Ref<Font> face = Face();
    return face ? Ref<Texture>(face->texture()) : Graphic::mainTexture();
}

float Label::LayoutScale() const {
    return isWorldSpace() ? kWorldUnitsPerPoint : 1.0f;
}

Rect Label::Box() const {
    RectTransform* rect = rectTransform();
    Rect area = rect ? rect->rect() : Rect(-10.0f, -2.5f, 20.0f, 5.0f);
    // The margin holds left, top, right and bottom in x, y, z and w. As y points up, the bottom
    // margin raises the origin. A rect from -10 of width 20 with left 2 and right 3 becomes -8 of
    // width 15.
    area.x += margin.x;
    area.width -= margin.x + margin.z;
    area.y += margin.w;
    area.height -= margin.y + margin.w;
    // Margins larger than the rect leave an empty box, not a negative one.
    area.width = std::max(area.width, 0.0f);
    area.height = std::max(area.height, 0.0f);
    return area;
}

TextLayoutSettings Label::Settings(float scale) const {
    TextLayoutSettings settings;
    settings.font = font;
    settings.bold = fontStyle == FontStyle::Bold;
    // Font sizes are scaled into the units of the rect, while the box is in those units already.
    settings.fontSize = fontSize * scale;
    settings.boxSize = Box().size();
    settings.horizontal = HorizontalOf(alignment);
    settings.vertical = VerticalOf(alignment);
    settings.wordWrapping = enableWordWrapping;
    settings.horizontalOverflow = overflowMode;
    settings.verticalOverflow = overflowMode;
    settings.autoSize = enableAutoSizing;
    settings.fontSizeMin = fontSizeMin * scale;
    settings.fontSizeMax = fontSizeMax * scale;
    settings.autoSizeStep = 0.1f * scale;
    // The font's own line height, plus hundredths of an em.
    Ref<Font> face = Face();
    if (face && lineSpacing != 0.0f) {
        float lineHeight = face->LineHeight(1.0f);
        // Dividing by the line height turns ems into a share of a line: a spacing of 50 with a
        // line height of 1.25 gives 1 + 0.5 / 1.25 = 1.4.
        settings.lineSpacing = 1.0f + lineSpacing * 0.01f / std::max(lineHeight, 1e-3f);
    }
    return settings;
}

// Settings are rebuilt on each call, so a changed field or rect reaches the cache without having
// to be announced.
const TextLayoutResult& Label::layout() {
    return cache_.Get(text, Settings(LayoutScale()));
}

void Label::PopulateMesh(UIMesh& mesh, const GraphicContext& context) {
    if (text.empty()) {
        return;
    }
    const TextLayoutResult& laidOut = layout();
    const Rect box = Box();
    auto quads = TextGeometry::Build(laidOut, TextGeometry::Density(laidOut, context));
    // One shift, taken from the box's top left corner, moves all quads together, so snapping does
    // not alter the spacing between glyphs.
    TextGeometry::AppendQuads(mesh, quads, box, context.SnapOffset({box.xMin(), box.yMax()}),
                              drawColor());
}

// Takes the layout scale out again, so the result compares with fontSize; with auto sizing it is
// the size the layout chose.
float Label::currentFontSize() {
    return layout().fontSize / LayoutScale();
}

bool Label::isTextTruncated() {
    return layout().truncated;
}

Bounds Label::textBounds() {
    const TextLayoutResult& laidOut = layout();
    Rect box = Box();
    const Rect& shown = laidOut.bounds;
    // Layout bounds run down from the top of the box while local y runs up. With the top at 25, an
    // offset of 5 and a height of 10, the centre is at 15.
    Vector3 centre(box.xMin() + shown.x + shown.width * 0.5f,
                   box.yMax() - shown.y - shown.height * 0.5f, 0.0f);
    return Bounds(centre, Vector3(shown.width, shown.height, 0.0f));
}

float Label::renderedWidth() {
    return layout().bounds.width;
}

float Label::renderedHeight() {
    return layout().bounds.height;
}

Vector2 Label::GetPreferredValues(const std::string& otherText, float width, float height) {
    TextLayoutSettings settings = Settings(LayoutScale());
    // Measures at fontSize with nothing cut off, whatever sizing and overflow the label itself
    // uses.
    settings.autoSize = false;
    settings.verticalOverflow = TextOverflowModes::Overflow;
    settings.horizontalOverflow = TextOverflowModes::Overflow;
    // Margins come off the space offered and go back onto the result: 200 wide with 10 on both
    // sides lays out in 180, then adds 20.
    settings.boxSize = {std::max(width - margin.x - margin.z, 0.0f),
                        std::max(height - margin.y - margin.w, 0.0f)};
    Vector2 size = TextLayout::Layout(otherText, settings).preferredSize;
    return {size.x + margin.x + margin.z, size.y + margin.y + margin.w};
}

// No box is passed here, so no width limits the lines.
Vector2 Label::GetPreferredValues(const std::string& otherText) {
    TextLayoutSettings settings = Settings(LayoutScale());
    Vector2 size =
        TextLayout::PreferredSize(otherText, settings.font, settings.fontSize, settings.bold);
    return {size.x + margin.x + margin.z, size.y + margin.y + margin.w};
}

Vector2 Label::GetPreferredValues() {
    return GetPreferredValues(text);
}

float Label::preferredWidth() {
    return GetPreferredValues(text).x;
}

float Label::preferredHeight() {
    Rect box = Box();
    // The box has already lost its margins and the callee takes them off again, so they are added
    // back to offer the rect's width.
    return GetPreferredValues(text, box.width + margin.x + margin.z, 0.0f).y;
}

void Label::UpdateWorldMesh() {
    GameObject& object = *gameObjectPtr();
    Ref<MeshRenderer> renderer = WorldCanvasMesh::ShowDynamicMesh(object, worldMesh_, "Label");
    UIMesh built;
    const TextLayoutResult& laidOut = layout();
    GraphicContext context;
    context.worldSpace = true;
    context.pixelsPerUnit =
        TextGeometry::ProjectedPixelsPerUnit(*object.transformPtr(), Camera::main().get());
    PopulateMesh(built, context);
    Ref<Font> face = laidOut.font ? laidOut.font : Face();
    // Read after PopulateMesh, so any growth of the atlas while the quads were built is included.
    // The sizes are kept for worldMeshCurrent.
    worldAtlasWidth_ = face ? face->atlas().width() : 0;
    worldAtlasHeight_ = face ? face->atlas().height() : 0;
    TextGeometry::NormalizeUVs(built, 0, worldAtlasWidth_, worldAtlasHeight_);

    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    positions.reserve(built.vertices.size());
    colors.reserve(built.vertices.size());
    uvs.reserve(built.vertices.size());
    for (const UIVertex& vertex : built.vertices) {
        positions.push_back(vertex.position);
        colors.push_back(vertex.color);
        uvs.push_back(vertex.uv);
    }
    // Clearing first keeps the old triangles from pointing past the end of a shorter vertex list.
    worldMesh_->Clear();
    worldMesh_->SetVertices(std::move(positions));
    worldMesh_->SetColors(std::move(colors));
    worldMesh_->SetUV(std::move(uvs));
    worldMesh_->SetTriangles(built.indices);

    // A material set on the label is given the face's texture on each update, as the uvs refer to
    // that atlas.
    Ref<Material> drawWith = material ? material : UIMaterials::TextFor(face);
    if (material && face) {
        material->SetMainTexture(face->texture());
    }
    if (renderer->sharedMaterial().get() != drawWith.get()) {
        renderer->SetSharedMaterial(drawWith);
    }
    renderer->sortingOrder = sortingOrder;
    if (!renderer->enabled()) {
        renderer->SetEnabled(true);
    }
}

// False once the atlas has another size than at the last UpdateWorldMesh, because the stored uvs
// are fractions of it: texel 256 is 0.5 of 512 but 0.25 of 1024. Changes of text or colour are not
// noticed here.
bool Label::worldMeshCurrent() const {
    Ref<Font> face = Face();
    return !face || (face->atlas().width() == worldAtlasWidth_ &&
                     face->atlas().height() == worldAtlasHeight_);
}

}  // namespace engine
