/*
 * Shows one entry of a frame list by setting the material, mesh and transform of its own object.
 * ShowFrame drives the rest: it picks the entry, gets a material for its sheet, hands the entry to
 * the mesh sprite, then works out scale and position from the frame's trim data and the owner's
 * pivot. The owner also decides whether materials are used as loaded or as cached copies.
 */
#include "game/foundation/SheetMaterialSprite.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SheetRegistry.h"
#include "game/foundation/SheetShaderList.h"

namespace blockbox {

using namespace engine;

void SheetMaterialSprite::Start() {
    // Keeps the material's own colour so that ShowFrame can later replace its alpha alone.
    colour = GetMaterialColor();
}

SheetMeshSprite& SheetMaterialSprite::MeshSprite() {
    if (!meshSprite) {
        meshSprite = SheetMeshSprite::FindOrAdd(*gameObjectPtr());
    }
    return *meshSprite;
}

SpriteQuadAnimator& SheetMaterialSprite::Owner() {
    if (!owner) {
        Transform* parent = gameObjectPtr()->transformPtr()->parentPtr();
        if (parent) {
            owner = parent->gameObject()->GetComponent<SpriteQuadAnimator>();
        }
    }
    return *owner;
}

void SheetMaterialSprite::AddFrame(const SheetFrameRef& entry) {
    entries.push_back(entry);
}

SheetFramePtr SheetMaterialSprite::GetFrame(int index) const {
    // A negative index converts to a huge unsigned one, so at() throws for it as well.
    const SheetFrameRef& entry = entries.at(static_cast<std::size_t>(index));
    SheetPtr sheet = SheetRegistry::GetSheet(entry.sheetName);
    if (!sheet) {
        throw NullReferenceException("SheetMaterialSprite: no sheet '" + entry.sheetName + "'");
    }
    return sheet->GetFrame(entry.frameName);
}

void SheetMaterialSprite::ShowFrame(int index) {
    Renderer& renderer = *GetComponent<Renderer>();
    const SheetFrameRef* entry = SheetFrameRef::Pick(entries, index, renderer);
    // The list is empty and Pick has cleared the material; the transform stays as it was.
    if (!entry) {
        return;
    }
    renderer.SetSharedMaterial(GetMaterial(entry->sheetName));
    SheetMeshSprite& sprite = MeshSprite();
    sprite.ShowEntry(*entry);

    SheetFramePtr frame = GetFrame(index);
    if (!frame) {
        throw NullReferenceException("SheetMaterialSprite: no frame '" + entry->frameName + "'");
    }
    const SheetRect& s = frame->spriteSourceSize();
    const SheetSize& z = frame->sourceSize();
    const float scale = frame->scale();
    SpriteQuadAnimator& animator = Owner();
    Transform& transform = *gameObjectPtr()->transformPtr();
    const Vector3 size =
        Vector3(static_cast<float>(s.w), static_cast<float>(s.h), static_cast<float>(s.w)) / scale;
    // The sprite's top-left corner relative to the pivot, y upward. With sprite rectangle (10, 20,
    // 60, 40), source 100 x 80, pivot 0.5, 0.5 and scale 2, size is (30, 20, 30) and place is
    // (-20, 10).
    Vector3 place =
        Vector3(static_cast<float>(s.x) - animator.pivotX * static_cast<float>(z.w),
                animator.pivotY * static_cast<float>(z.h) - static_cast<float>(s.y), 0.0f) /
        scale;
    // A centred quad is positioned by its middle, so half the size is added: (-20, 10) with size
    // 30 x 20 becomes (-5, 0).
    if (Ref<Mesh> source = sprite.GetSourceMesh();
        source && source->name == FoundationMediaNames::centredQuadName) {
        place += Vector3(size.x / 2.0f, -size.y / 2.0f, 0.0f);
    }
    transform.SetLocalScale(size);
    transform.SetLocalPosition(place);
    if (index == 0) {
        currentName = frame->baseName();
    }
    // Done after the material switch so that the colour reaches the new frame's material. An alpha
    // of exactly 1 leaves the material's colour untouched.
    if (alpha != 1.0f) {
        colour.a = alpha;
        SetMaterialColor(colour);
    }
}

Ref<Material> SheetMaterialSprite::GetMaterial(const std::string& sheetName) {
    SpriteQuadAnimator& animator = Owner();
    if (!animator.useMaterialCache) {
        return SheetShaderList::LoadMaterial(sheetName);
    }
    const Ref<Shader>& shader =
        SheetShaderList::GetShaders().at(static_cast<std::size_t>(animator.shaderIndex));
    if (auto cached = materialCache.find(sheetName); cached != materialCache.end()) {
        // The owner's shaderIndex may have changed since the copy was cached, so the shader is
        // brought up to date before reuse.
        if (cached->second->shader() != shader) {
            cached->second->SetShader(shader);
        }
        return cached->second;
    }
    Ref<Material> source = SheetShaderList::LoadMaterial(sheetName);
    if (!source) {
        throw NullReferenceException("SheetMaterialSprite: no material for the sheet '" +
                                     sheetName + "'");
    }
    // Setting the shader on a copy leaves the loaded material as it was. The cache belongs to this
    // component, so other sprites have their own copies.
    Ref<Material> copy = New<Material>(source);
    copy->SetShader(shader);
    materialCache[sheetName] = copy;
    return copy;
}

Color SheetMaterialSprite::GetMaterialColor() const {
    Ref<Renderer> renderer = GetComponent<Renderer>();
    Ref<Material> material = renderer ? renderer->sharedMaterial() : Ref<Material>();
    if (!material) {
        return Color::white();
    }
    // SetMaterialColor tests the two properties in the same order; keep them matched, or a colour
    // read from one would be written to the other.
    if (material->HasProperty(mainColourProperty)) {
        return material->GetColor(mainColourProperty);
    }
    if (material->HasProperty(tintColourProperty)) {
        return material->GetColor(tintColourProperty);
    }
    return Color::white();
}

void SheetMaterialSprite::SetMaterialColor(const Color& value) {
    Ref<Material> material = GetComponent<Renderer>()->sharedMaterial();
    if (!material) {
        return;
    }
    if (material->HasProperty(mainColourProperty)) {
        material->SetColor(mainColourProperty, value);
    } else if (material->HasProperty(tintColourProperty)) {
        material->SetColor(tintColourProperty, value);
    }
}

}  // namespace blockbox
