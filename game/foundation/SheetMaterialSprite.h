#pragma once
// The child of a SheetSpriteObject: shows entry n of its frame list through a
// SheetMeshSprite on its own object, gives the renderer the frame's sheet material (or a
// cached copy with the owner's chosen shader), and places and scales itself so that a
// trimmed frame sits where it lay in its untrimmed canvas, relative to the owner's pivot.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/foundation/Sheet.h"
#include "game/foundation/SheetFrameRef.h"
#include "game/foundation/SheetMeshSprite.h"
#include "game/foundation/SpriteQuadAnimator.h"

namespace blockbox {

class SheetMaterialSprite : public engine::Behaviour {
public:
    static constexpr const char* mainColourProperty = "_Color";
    static constexpr const char* tintColourProperty = "_TintColor";

    void Start() override;

    // ---- fields ----
    engine::Ref<SheetMeshSprite> meshSprite;
    engine::Ref<SpriteQuadAnimator> owner;
    // The base name of the frame shown at index 0.
    std::string currentName;
    std::vector<SheetFrameRef> entries;
    float alpha = 1.0f;
    engine::Color colour = engine::Color::white();
    std::map<std::string, engine::Ref<engine::Material>> materialCache;

    virtual void AddFrame(const SheetFrameRef& entry);
    // The frame of entry n (GetFrame's warning when it is missing).
    SheetFramePtr GetFrame(int index) const;
    // Shows entry n; an index outside the list throws std::out_of_range.
    void ShowFrame(int index);
    engine::Ref<engine::Material> GetMaterial(const std::string& sheetName);
    engine::Color GetMaterialColor() const;
    void SetMaterialColor(const engine::Color& value);

    // The mesh sprite on this object (added when missing) and the owner on the parent.
    SheetMeshSprite& MeshSprite();
    SpriteQuadAnimator& Owner();
};

}  // namespace blockbox
