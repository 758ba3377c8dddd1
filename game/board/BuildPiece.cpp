/*
 * Sets a piece up and paints it. Start collects the scene objects that the drop and attach code
 * uses later, then takes the current paint mode from the editor state. Each paint setter records
 * the mode first and then calls its Apply method: a colour moves the first uv set of the piece's
 * own mesh into an atlas cell, a palette texel fills the second uv set of the meshes that
 * ColourMeshes picks for the kind, and a pattern goes straight to the OnPaintApplied hook. The
 * static table functions link a colour to its palette index and the index to its cell.
 */
#include "game/board/BuildPiece.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/text/ColorText.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceAttacher.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;

// 13 groups of three shades; the last group is black, grey and white.
constexpr std::array<engine::Color, BuildPiece::paletteSize> kPalette = {{
    {0.929f, 0.118f, 0.141f, 1.0f}, {0.945f, 0.357f, 0.251f, 1.0f}, {0.965f, 0.522f, 0.404f, 1.0f},
    {0.984f, 0.647f, 0.102f, 1.0f}, {0.992f, 0.714f, 0.306f, 1.0f}, {0.996f, 0.776f, 0.475f, 1.0f},
    {0.957f, 0.922f, 0.125f, 1.0f}, {0.965f, 0.929f, 0.376f, 1.0f}, {0.976f, 0.945f, 0.549f, 1.0f},
    {0.608f, 0.792f, 0.235f, 1.0f}, {0.682f, 0.827f, 0.38f, 1.0f},  {0.757f, 0.867f, 0.537f, 1.0f},
    {0.443f, 0.753f, 0.333f, 1.0f}, {0.557f, 0.788f, 0.459f, 1.0f}, {0.667f, 0.839f, 0.588f, 1.0f},
    {0.439f, 0.773f, 0.643f, 1.0f}, {0.557f, 0.816f, 0.71f, 1.0f},  {0.671f, 0.855f, 0.776f, 1.0f},
    {0.251f, 0.722f, 0.918f, 1.0f}, {0.439f, 0.765f, 0.929f, 1.0f}, {0.588f, 0.82f, 0.953f, 1.0f},
    {0.263f, 0.435f, 0.714f, 1.0f}, {0.404f, 0.514f, 0.761f, 1.0f}, {0.529f, 0.608f, 0.808f, 1.0f},
    {0.357f, 0.322f, 0.639f, 1.0f}, {0.459f, 0.42f, 0.69f, 1.0f},   {0.565f, 0.529f, 0.753f, 1.0f},
    {0.529f, 0.314f, 0.631f, 1.0f}, {0.604f, 0.427f, 0.69f, 1.0f},  {0.675f, 0.545f, 0.753f, 1.0f},
    {0.82f, 0.286f, 0.608f, 1.0f},  {0.839f, 0.443f, 0.678f, 1.0f}, {0.875f, 0.573f, 0.745f, 1.0f},
    {0.925f, 0.098f, 0.478f, 1.0f}, {0.945f, 0.373f, 0.565f, 1.0f}, {0.957f, 0.537f, 0.655f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},       {0.514f, 0.514f, 0.514f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
}};

engine::Ref<engine::Mesh> OwnMeshOf(engine::GameObject& object) {
    auto filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) {
        throw engine::NullReferenceException("'" + object.name + "' has no MeshFilter");
    }
    return filter->mesh();
}

// Throws with both names when the child is missing, so callers can use the returned reference
// without a test.
engine::GameObject& ChildNamed(engine::GameObject& parent, const char* name) {
    auto child = parent.transformPtr()->Find(name);
    if (!child) {
        throw engine::NullReferenceException("'" + parent.name + "' has no child '" + name + "'");
    }
    return *child->gameObjectPtr();
}

}  // namespace

// ---- tables ----

engine::Color BuildPiece::PaletteColour(int index) {
    // Valid indices are 0 to 38. A negative index becomes a huge unsigned value in the cast, so
    // at() throws for it just as for one that is too large.
    return kPalette.at(static_cast<std::size_t>(index));
}

int BuildPiece::PaletteIndexOf(const engine::Color& c) {
    // Comparing the rounded text instead of the floats lets a colour match despite small
    // differences: a red of 0.6081 reads as 0.608 and still finds its entry.
    const std::string text = engine::ColorToString(c);
    for (int i = 0; i < paletteSize; ++i) {
        if (engine::ColorToString(kPalette[i]) == text) {
            return i;
        }
    }
    return -1;
}

engine::Vector2 BuildPiece::ColourAtlasCell(int paletteIndex) {
    // Colours outside the palette land here through the -1 of PaletteIndexOf. The palette itself
    // fills rows 7 down to 3, so cell (0, 0) belongs to none of its entries.
    if (paletteIndex < 0) {
        return {0.0f, 0.0f};
    }
    // Cells fill from left to right, starting in row 7 and going down: index 10 gives column 10 %
    // 8 = 2 and row 7 - 1 = 6, and the last index, 38, gives (6, 3).
    return {static_cast<float>(paletteIndex % 8), static_cast<float>(7 - paletteIndex / 8)};
}

// ---- start-up ----

void BuildPiece::Start() {
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // In these two scenes the piece gets none of its references from Start, so code that runs
    // there must cope with empty ones.
    if (scene == N::inertSceneNameA || scene == N::inertSceneNameB) {
        return;
    }
    usageStats = ComponentOfTagged<UsageStats>(N::usageStatsTag);
    if (!usageStats) {
        usageStats = UsageStats::instance;
    }
    kindCounts = ComponentOfNamed<KindCounts>(BoardNames::kindCountsObjectName);
    pieceCounts = ComponentOfNamed<PieceCounts>(N::managerObjectName);
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    board = engine::GameObject::FindWithTag(N::boardTag);
    palette.assign(kPalette.begin(), kPalette.end());
    attacher = GetComponent<PieceAttacher>();
    if (auto filter = GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
        // All three references point at the one mesh at first; ApplyPaletteTexel redirects them
        // for kinds whose colour sits on other meshes.
        meshA = filter->mesh();
        meshB = meshA;
        meshC = meshA;
        uvs = meshA->uv();
        vertexColours = meshA->colors();
    }
    ClearSelected();
    if (editorState) {
        // The mode has to be read before ApplyPattern below passes it on; without an editor state
        // the piece keeps the mode it had.
        paintMode = editorState->GetPaintMode();
    }
    dropEffect = engine::GameObject::FindWithTag(N::dropEffectTag);
    ApplyPattern(paintMode);
}

void BuildPiece::ClearSelected() {
    isSelected = false;
}

void BuildPiece::ClearAllSelections() {
    // The search goes by tag, so a piece that RemovePiece has already retagged is not reached.
    for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        if (auto other = piece->GetComponent<BuildPiece>()) {
            other->ClearSelected();
        }
    }
}

// ---- painting ----

void BuildPiece::SetPattern(const std::string& name) {
    paintMode = name;
    ApplyPattern(name);
}

void BuildPiece::SetColour(const engine::Color& c) {
    paintMode = colourModeName;
    colour = c;
    ApplyColour(c);
}

void BuildPiece::SetPaletteTexel(const engine::Vector2& texel) {
    paintMode = texelModeName;
    ApplyPaletteTexel(texel);
}

engine::Color BuildPiece::GetColour() const {
    return colour;
}

void BuildPiece::ApplyColour(const engine::Color& c) {
    meshA = OwnMeshOf(*gameObjectPtr());
    uvs = meshA->uv();
    const engine::Vector2 cell = ColourAtlasCell(PaletteIndexOf(c));
    for (engine::Vector2& uv : uvs) {
        // A cell is one eighth of the atlas wide and high. For cell (2, 6), uv (0, 0) becomes
        // (0.25, 0.75) and uv (1, 1) becomes (0.375, 0.875), so coordinates from 0 to 1 stay
        // within that cell.
        uv = {uv.x * 0.125f + cell.x * 0.125f, uv.y * 0.125f + cell.y * 0.125f};
    }
    meshA->SetUV(uvs);
}

std::vector<engine::Ref<engine::Mesh>> BuildPiece::ColourMeshes() const {
    engine::GameObject& piece = *gameObjectPtr();
    // The lookup may give no kind; such a piece is painted on its own mesh, like a kind whose
    // colour part is neither a child nor a grandchild.
    const PieceKind* kind = PieceKinds::KindInfoOf(piece);
    if (kind && kind->colourPart == ColourPart::Child) {
        return {OwnMeshOf(ChildNamed(piece, kind->colourChild))};
    }
    if (kind && kind->colourPart == ColourPart::Grandchild) {
        engine::GameObject& holder = ChildNamed(piece, kind->colourChild);
        std::vector<engine::Ref<engine::Mesh>> meshes;
        for (const char* part : kind->colourParts) {
            // Unused slots in the kind's part list are null and are skipped, so the result can be
            // shorter than the list.
            if (part) {
                meshes.push_back(OwnMeshOf(ChildNamed(holder, part)));
            }
        }
        return meshes;
    }
    return {OwnMeshOf(piece)};
}

void BuildPiece::ApplyPaletteTexel(const engine::Vector2& texel) {
    const std::vector<engine::Ref<engine::Mesh>> meshes = ColourMeshes();
    // The first element is read without a test, so a kind painted on grandchildren must name at
    // least one part. With fewer than three meshes, meshB or meshC keeps its earlier value.
    meshA = meshes[0];
    if (meshes.size() > 1) {
        meshB = meshes[1];
    }
    if (meshes.size() > 2) {
        meshC = meshes[2];
    }
    // uvs is refilled for each mesh because vertex counts can differ; afterwards it holds the
    // texels of the last mesh.
    for (const auto& mesh : meshes) {
        // One texel per vertex; the vertex count holds even for a mesh without uvs.
        uvs.assign(static_cast<std::size_t>(mesh->vertexCount()), engine::Vector2());
        for (uvIndex = 0; uvIndex < static_cast<int>(uvs.size()); ++uvIndex) {
            uvs[static_cast<std::size_t>(uvIndex)] = texel;
        }
        mesh->SetUV2(uvs);
    }
}

// The pattern name is not used here; this version only gives the hook its call.
void BuildPiece::ApplyPattern(const std::string&) {
    OnPaintApplied();
}

}  // namespace blockbox
