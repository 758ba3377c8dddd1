/*
 * Connects rendering to the engine through callbacks: two frame-phase systems, one image loader
 * shared by three extensions, and a factory for primitives. Install only registers them; the work
 * happens later, when the player loop, Resources or GameObject calls back. The collider hook is a
 * separate slot read at each primitive's creation, so it can be set before or after Install, and a
 * change affects only primitives made afterwards.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Resources.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

bool gInstalled = false;
GameObject::PrimitiveFactory gColliderHook = nullptr;

void MakePrimitive(GameObject& object, PrimitiveType type) {
    object.AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Get(type));
    object.AddComponent<MeshRenderer>()->SetSharedMaterial(RenderSystem::defaultMaterial());
    if (gColliderHook) {
        gColliderHook(object, type);
    }
}

Ref<Object> LoadImageFile(const std::string& filePath, const std::string& assetPath) {
    Ref<Texture2D> texture = Texture2D::LoadFromFile(filePath);
    if (!texture) {
        return nullptr;
    }
    // "art/hero.png" gives the name "hero.png": the folder goes, the extension stays.
    const auto slash = assetPath.find_last_of('/');
    texture->name = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
    // The same file also loads as a sprite of the whole image.
    Ref<Sprite> sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                                      static_cast<float>(texture->height())));
    if (sprite) {
        sprite->name = texture->name;
        // A loader can return only one object, so the sprite is registered separately under the
        // same path. Without a sprite the texture still loads.
        Resources::Register(assetPath, sprite);
    }
    return texture;
}

}  // namespace

void RenderSystem::Install() {
    if (gInstalled) {
        return;
    }
    gInstalled = true;
    Player::AddSystem(
        FramePhase::AfterUpdate, [] { ParticleSystem::UpdateAll(Time::deltaTime()); }, 100);
    Player::AddSystem(
        FramePhase::Render, [] { RenderPipeline::RenderFrame(); }, 0);
    Resources::AddLoader(".png", LoadImageFile);
    Resources::AddLoader(".jpg", LoadImageFile);
    Resources::AddLoader(".jpeg", LoadImageFile);
    GameObject::SetPrimitiveFactory(MakePrimitive);
}

bool RenderSystem::installed() {
    return gInstalled;
}

void RenderSystem::SetPrimitiveColliderHook(GameObject::PrimitiveFactory hook) {
    gColliderHook = hook;
}

Ref<Material> RenderSystem::defaultMaterial() {
    // Held through a pointer that is never deleted, so no destructor drops the material at exit.
    // Primitives share this one instance, and editing it changes each one still using it.
    static auto* material = [] {
        auto* slot = new Ref<Material>(New<Material>(Shader::Find("Lit")));
        (*slot)->name = "Default-Material";
        return slot;
    }();
    return *material;
}

}  // namespace engine
