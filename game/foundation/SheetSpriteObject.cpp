/*
 * Forwards frame changes to a child sprite and keeps this object's collider and name in line with
 * it. Refresh is the full update, while ShowFrame only records the index and passes it on. Size
 * queries go through the sheet registry and describe the first entry, not the frame being shown.
 */
#include "game/foundation/SheetSpriteObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SheetRegistry.h"

namespace blockbox {

using namespace engine;

namespace {

Vector2 FirstFrameSize(const SheetMaterialSprite& child) {
    if (child.entries.empty()) {
        return Vector2::zero();
    }
    const SheetFrameRef& entry = child.entries.front();
    SheetPtr sheet = SheetRegistry::GetSheet(entry.sheetName);
    SheetFramePtr frame = sheet ? sheet->GetFrame(entry.frameName) : nullptr;
    // An unknown sheet or frame gives a zero size, the same as having no entries.
    return frame ? frame->size() : Vector2::zero();
}

}  // namespace

void SheetSpriteObject::ShowFrame(int index) {
    frameIndex = index;
    child->ShowFrame(index);
}

void SheetSpriteObject::Refresh() {
    // The child goes first, because the collider is fitted to its transform and the object's new
    // name comes from its current frame.
    child->ShowFrame(frameIndex);
    UpdateShape();
    Rename();
}

void SheetSpriteObject::Rename() {
    if (renameObject && !child->currentName.empty()) {
        gameObjectPtr()->name = child->currentName;
    }
}

float SheetSpriteObject::FrameWidth() const {
    return FirstFrameSize(*child).x;
}

float SheetSpriteObject::FrameHeight() const {
    return FirstFrameSize(*child).y;
}

void SheetSpriteObject::SetAlpha(float value) {
    alpha = value;
    child->alpha = value;
    child->colour = child->GetMaterialColor();
}

void SheetSpriteObject::UpdateCollider() {
    Ref<BoxCollider> box = GetComponent<BoxCollider>();
    if (addCollider) {
        if (!box) {
            gameObject()->AddComponent<BoxCollider>();
        }
        // SizeCollider fetches the box itself and uses it unchecked, so the box must have been
        // added by now.
        SizeCollider();
    } else if (box) {
        DestroyImmediate(box);
    }
}

void SheetSpriteObject::SizeCollider() {
    Ref<BoxCollider> box = GetComponent<BoxCollider>();
    const Transform& childTransform = *child->gameObjectPtr()->transformPtr();
    const Vector3 scale = childTransform.localScale();
    box->SetSize(Vector3(scale.x, scale.y, 1.0f));
    Vector3 centre = childTransform.localPosition();
    Ref<Mesh> source = child->MeshSprite().GetSourceMesh();
    if (!source || source->name != FoundationMediaNames::centredQuadName) {
        // A quad not known to be centred is taken to hang right and down from its origin, so the
        // box moves by half its size: a scale of 2 by 1 shifts the centre by (1, -0.5).
        centre += Vector3(scale.x / 2.0f, -scale.y / 2.0f, 0.0f);
    }
    box->SetCenter(centre);
}

}  // namespace blockbox
