#pragma once
// A shader with values for its properties. Copies are independent (Renderer::material()
// makes one per renderer on first access).
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Object {
public:
    Material(NewKey key, const Ref<Shader>& shader);
    // A copy of another material (same shader, same values), a new object.
    Material(NewKey key, const Material& other);
    Material(NewKey key, const Ref<Material>& source) : Material(key, *source) {}
    Material(const Material&) = delete;

    const Ref<Shader>& shader() const { return shader_; }
    void SetShader(const Ref<Shader>& shader);

    // "_Color" and "_MainTex" with its offset and scale.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Ref<Texture>& texture) { SetTexture("_MainTex", texture); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

    // The render queue; -1 (the default) uses the shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool isTransparent() const;

    // Named values. A Get of a value never set gives the shader's default.
    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& value);
    Vector4 GetVector(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInt(const std::string& name) const;
    void SetMatrix(const std::string& name, const Matrix4x4& value);
    Matrix4x4 GetMatrix(const std::string& name) const;
    void SetTexture(const std::string& name, const Ref<Texture>& value);
    Ref<Texture> GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& name) const;
    void CopyPropertiesFromMaterial(const Material& other);

    // Kept for callers; the built-in shaders have no keyword variants.
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;

    // Makes this material the one GL immediate drawing uses (pass 0 only). False when
    // there is no GL context.
    bool SetPass(int pass);
    int passCount() const { return 1; }

    // Renderer side.
    using Value = std::variant<Color, Vector4, float, int, Matrix4x4, Ref<Texture>>;
    struct Property {
        std::string name;
        Value value;
    };
    const std::vector<Property>& values() const { return values_; }
    struct TextureTransform {
        std::string name;
        Vector2 offset = Vector2::zero();
        Vector2 scale = Vector2::one();
    };
    const std::vector<TextureTransform>& textureTransforms() const { return transforms_; }

private:
    const Value* Find(const std::string& name) const;
    void Put(const std::string& name, Value value);
    TextureTransform& TransformFor(const std::string& name);

    Ref<Shader> shader_;
    std::vector<Property> values_;
    std::vector<TextureTransform> transforms_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace engine
