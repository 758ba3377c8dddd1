/*
 * Keeps the list of active renderers and, for each one, its material slots, sorting layer and
 * visibility. Two parallel vectors carry the material state: materials_ holds what is drawn and
 * instanced_ tells whether the slot counts as this renderer's own, so both must change size
 * together. The shared setters clear the flag, the plain setters set it, and the plain getters
 * clone any slot still marked shared. For drawing, AddMeshItems turns a mesh and these slots into
 * draw items, while SetVisible tells the object's behaviours about changes.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
// Never deleted, so a renderer destroyed late in shutdown can still remove itself.
detail::ComponentList<Renderer>& renderers() {
    static auto* list = new detail::ComponentList<Renderer>();
    return *list;
}
}  // namespace

// The copy points at the same materials but marks none as its own, so its first material() call
// clones instead of editing the source's material. Visibility and the list slot start fresh,
// because the copy has not been activated yet.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      materials_(other.materials_),
      instanced_(other.materials_.size(), false),
      sortingLayerId_(other.sortingLayerId_) {}

Renderer::~Renderer() {
    renderers().Remove(listSlot_);
}

const std::vector<Renderer*>& Renderer::all() {
    return renderers().items();
}

void Renderer::OnActivated() {
    renderers().Add(this, listSlot_);
}

void Renderer::OnDeactivated() {
    renderers().Remove(listSlot_);
    // Not drawn any more; the messages only follow what cameras see.
    visible_ = false;
}

Ref<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? Ref<Material>() : materials_[0];
}

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
    if (materials_.empty()) {
        materials_.resize(1);
        instanced_.resize(1, false);
    }
    materials_[0] = material;
    // Without this reset, material() would hand out the new shared asset itself for editing.
    instanced_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

Ref<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) {
        return nullptr;
    }
    // A shared "Wood" is replaced in slot 0 by "Wood (Instance)", and later calls return that same
    // copy. Even a caller that only wants to read triggers the clone; sharedMaterial() does not.
    if (!instanced_[0]) {
        auto copy = New<Material>(*materials_[0]);
        copy->name = materials_[0]->name + " (Instance)";
        materials_[0] = copy;
        instanced_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(const Ref<Material>& material) {
    SetSharedMaterial(material);
    if (!instanced_.empty()) {
        // The given material is taken as this renderer's own without being copied, so material()
        // returns this very object.
        instanced_[0] = true;
    }
}

std::vector<Ref<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i] && !instanced_[i]) {
            auto copy = New<Material>(*materials_[i]);
            copy->name = materials_[i]->name + " (Instance)";
            materials_[i] = copy;
            instanced_[i] = true;
        }
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), true);
}

// Fallback for renderers without a shape of their own: a box of zero size at the object's
// position, or at the origin when there is no object.
Bounds Renderer::bounds() const {
    const Vector3 position =
        gameObjectPtr() ? gameObjectPtr()->transformPtr()->position() : Vector3::zero();
    return Bounds(position, Vector3::zero());
}

std::string Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerId_);
}

void Renderer::SetSortingLayerName(const std::string& layerName) {
    sortingLayerId_ = SortingLayer::NameToID(layerName);
}

void Renderer::SetSortingLayerID(int id) {
    // An unknown id falls back to 0, the layer a new renderer starts with.
    sortingLayerId_ = SortingLayer::IsValid(id) ? id : 0;
}

void Renderer::SetVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    // Stored before the messages go out, so a handler that asks isVisible() gets the new state.
    visible_ = visible;
    GameObject* owner = gameObjectPtr();
    if (!owner) {
        return;
    }
    // Collect first: a handler may add or remove components.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : owner->components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            if (behaviour->isActiveAndEnabled()) {
                targets.emplace_back(behaviour);
            }
        }
    }
    for (const auto& target : targets) {
        // An earlier handler may have destroyed this behaviour, so the reference is tested again.
        // Whether it is still enabled is not rechecked.
        if (Behaviour* behaviour = target.get()) {
            World::SafeCall(*behaviour, [behaviour, visible] {
                if (visible) {
                    behaviour->OnBecameVisible();
                } else {
                    behaviour->OnBecameInvisible();
                }
            });
        }
    }
}

void Renderer::AddMeshItems(const Camera& camera, const Mesh* mesh, const Matrix4x4& model,
                            std::vector<detail::DrawItem>& out, Texture* mainTexture) {
    if (!mesh || mesh->vertexCount() == 0) {
        return;
    }
    const int layerValue = SortingLayer::GetLayerValueFromID(sortingLayerId_);
    const Vector3 centre = model.MultiplyPoint3x4(mesh->bounds().center);
    const Transform* eye = camera.gameObjectPtr()->transformPtr();
    // Depth along the view direction, not straight-line distance: from an eye at the origin facing
    // +z, a centre at (3, 0, 4) gives 4, not 5. A centre behind the eye gives a negative value.
    const float distance = Vector3::Dot(centre - eye->position(), eye->forward());
    const int subMeshes = mesh->subMeshCount();
    const int count = static_cast<int>(materials_.size());
    // Sub-mesh i uses material i: three sub-meshes with two materials give at most two items, and
    // surplus materials are unused. Skipping an empty slot keeps the later pairs aligned.
    for (int i = 0; i < subMeshes && i < count; ++i) {
        Material* material = materials_[i].get();
        if (!material || !material->shader() || mesh->GetTriangles(i).empty()) {
            continue;
        }
        detail::DrawItem item;
        // Items hold plain pointers to mesh, material and renderer, so these must outlive the
        // list.
        item.mesh = mesh;
        item.subMesh = i;
        item.material = material;
        item.model = model;
        item.mainTexture = mainTexture;
        item.queue = material->renderQueue();
        item.sortingLayerValue = layerValue;
        item.sortingOrder = sortingOrder;
        item.distance = distance;
        item.renderer = this;
        out.push_back(item);
    }
}

}  // namespace engine
