/*
 * Keeps named property values, texture transforms and keywords on top of a shader reference.
 * Setters of values go through Put, which holds one value per name; their getters ask Find, accept
 * the stored type or a close one where a conversion exists, and otherwise fall back to the
 * shader's default or a fixed value. Reading thus adds no entry, and a value of an unsuitable type
 * looks the same as a missing one. SetPass makes the material the one later immediate draws use.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/GL.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Material::Material(NewKey key, const Ref<Shader>& shader) : Object(key), shader_(shader) {
    if (!shader_) {
        Debug::LogWarning("Material: created without a shader; it draws nothing");
    } else {
        name = shader_->name;
    }
}

Material::Material(NewKey key, const Material& other)
    : Object(key, other),
      shader_(other.shader_),
      values_(other.values_),
      transforms_(other.transforms_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

// Stored values, keywords, the queue override and the name all stay, so a value set under the old
// shader is still there for a new one with the same property name.
void Material::SetShader(const Ref<Shader>& shader) {
    shader_ = shader;
}

// A negative stored queue means no override; the shader's queue then applies, or Geometry when
// there is no shader.
int Material::renderQueue() const {
    if (renderQueue_ >= 0) {
        return renderQueue_;
    }
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

// Either test is enough. The queue comparison is strict, so a material exactly at
// kTransparentQueueStart counts only if its shader blends.
bool Material::isTransparent() const {
    return renderQueue() > RenderQueue::kTransparentQueueStart ||
           (shader_ && shader_->blend() != BlendMode::Opaque);
}

// The pointer is into values_, so it must not be kept across a Put, which may add an entry.
const Material::Value* Material::Find(const std::string& key) const {
    for (const auto& property : values_) {
        if (property.name == key) {
            return &property.value;
        }
    }
    return nullptr;
}

void Material::Put(const std::string& key, Value value) {
    for (auto& property : values_) {
        if (property.name == key) {
            // The new value may have another type: SetFloat followed by SetInt on one name leaves
            // only the int.
            property.value = std::move(value);
            return;
        }
    }
    values_.push_back({key, std::move(value)});
}

bool Material::HasProperty(const std::string& key) const {
    return Find(key) != nullptr || (shader_ && shader_->FindProperty(key) != nullptr);
}

namespace {
Vector4 DefaultOf(const Ref<Shader>& shader, const std::string& key, Vector4 fallback) {
    if (shader) {
        if (const ShaderProperty* property = shader->FindProperty(key)) {
            return property->defaultValue;
        }
    }
    return fallback;
}
}  // namespace

void Material::SetColor(const std::string& key, const Color& value) {
    Put(key, value);
}
Color Material::GetColor(const std::string& key) const {
    if (const Value* v = Find(key)) {
        if (auto* c = std::get_if<Color>(v)) {
            return *c;
        }
        if (auto* c = std::get_if<Vector4>(v)) {
            return Color(*c);
        }
    }
    // Reached for an unset name and also for a stored type that is neither colour nor vector;
    // white is the last resort, where GetVector uses zero.
    return Color(DefaultOf(shader_, key, Vector4(1, 1, 1, 1)));
}
void Material::SetVector(const std::string& key, const Vector4& value) {
    Put(key, value);
}
Vector4 Material::GetVector(const std::string& key) const {
    if (const Value* v = Find(key)) {
        if (auto* c = std::get_if<Vector4>(v)) {
            return *c;
        }
        if (auto* c = std::get_if<Color>(v)) {
            return Vector4(*c);
        }
    }
    return DefaultOf(shader_, key, Vector4::zero());
}
void Material::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
float Material::GetFloat(const std::string& key) const {
    if (const Value* v = Find(key)) {
        if (auto* f = std::get_if<float>(v)) {
            return *f;
        }
        if (auto* i = std::get_if<int>(v)) {
            return static_cast<float>(*i);
        }
    }
    return DefaultOf(shader_, key, Vector4::zero()).x;
}
void Material::SetInt(const std::string& key, int value) {
    Put(key, value);
}
int Material::GetInt(const std::string& key) const {
    if (const Value* v = Find(key)) {
        if (auto* i = std::get_if<int>(v)) {
            return *i;
        }
        if (auto* f = std::get_if<float>(v)) {
            // Truncates toward zero: a stored 2.9 reads as 2.
            return static_cast<int>(*f);
        }
    }
    return static_cast<int>(DefaultOf(shader_, key, Vector4::zero()).x);
}
void Material::SetMatrix(const std::string& key, const Matrix4x4& value) {
    Put(key, value);
}
Matrix4x4 Material::GetMatrix(const std::string& key) const {
    if (const Value* v = Find(key)) {
        if (auto* m = std::get_if<Matrix4x4>(v)) {
            return *m;
        }
    }
    return Matrix4x4::identity();
}
void Material::SetTexture(const std::string& key, const Ref<Texture>& value) {
    // A null texture is still stored, so HasProperty then reports the name as present.
    Put(key, value);
}
Ref<Texture> Material::GetTexture(const std::string& key) const {
    if (const Value* v = Find(key)) {
        if (auto* t = std::get_if<Ref<Texture>>(v)) {
            return *t;
        }
    }
    return nullptr;
}

// Finds the entry or adds one. The reference is into transforms_ and may not survive the next
// added entry, so the callers use it at once.
Material::TextureTransform& Material::TransformFor(const std::string& key) {
    for (auto& t : transforms_) {
        if (t.name == key) {
            return t;
        }
    }
    transforms_.push_back({key});
    return transforms_.back();
}
void Material::SetTextureOffset(const std::string& key, const Vector2& offset) {
    TransformFor(key).offset = offset;
}
Vector2 Material::GetTextureOffset(const std::string& key) const {
    for (const auto& t : transforms_) {
        if (t.name == key) {
            return t.offset;
        }
    }
    return Vector2::zero();
}
void Material::SetTextureScale(const std::string& key, const Vector2& scale) {
    TransformFor(key).scale = scale;
}
Vector2 Material::GetTextureScale(const std::string& key) const {
    for (const auto& t : transforms_) {
        if (t.name == key) {
            return t.scale;
        }
    }
    return Vector2::one();
}

// Replaces and does not merge: properties only this material had are lost. Shader, keywords and
// render queue stay its own.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    values_ = other.values_;
    transforms_ = other.transforms_;
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) {
        keywords_.push_back(keyword);
    }
}
void Material::DisableKeyword(const std::string& keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}
bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

bool Material::SetPass(int pass) {
    // Another pass number only warns; the material is still selected.
    if (pass != 0) {
        Debug::LogWarning("Material.SetPass: the built-in shaders have one pass");
    }
    if (!RenderDevice::hasContext()) {
        return false;
    }
    RenderDevice::SetImmediateMaterial(Ref<Material>(this));
    return true;
}

}  // namespace engine
