#include "engine/render/BuiltinShaders.h"

#include "engine/core/Object.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

ShaderProperty ColorProperty(const char* name, Vector4 value = Vector4(1, 1, 1, 1)) {
    return {name, ShaderPropertyType::Color, value, ""};
}
ShaderProperty TextureProperty(const char* name, const char* fallback) {
    return {name, ShaderPropertyType::Texture, Vector4::zero(), fallback};
}
ShaderProperty FloatProperty(const char* name, float value) {
    return {name, ShaderPropertyType::Float, Vector4(value, 0, 0, 0), ""};
}

void Add(const char* name, std::vector<ShaderProperty> properties, int queue, BlendMode blend,
         bool depthWrite, CullMode cull) {
    Shader::Register(
        New<Shader>(name, Shader::Source{}, std::move(properties), queue, blend, depthWrite, cull));
}

}  // namespace

void BuiltinShaders::RegisterAll() {
    const auto colour = ColorProperty("_Color");
    const auto mainTex = TextureProperty("_MainTex", "white");
    Add("Lit", {colour, mainTex, TextureProperty("_PaletteTex", "")}, RenderQueue::Geometry,
        BlendMode::Opaque, true, CullMode::Back);
    Add("Unlit/Texture", {colour, mainTex}, RenderQueue::Geometry, BlendMode::Opaque, true,
        CullMode::Back);
    Add("Unlit/Color", {colour}, RenderQueue::Geometry, BlendMode::Opaque, true, CullMode::Back);
    Add("VertexColor", {colour}, RenderQueue::Geometry, BlendMode::Opaque, true, CullMode::Back);
    Add("Sprites/Default", {colour, mainTex}, RenderQueue::Transparent, BlendMode::Alpha, false,
        CullMode::Off);
    Add("Particles/Default", {colour, mainTex}, RenderQueue::Transparent, BlendMode::Alpha, false,
        CullMode::Off);
    Add("Particles/Additive", {colour, mainTex}, RenderQueue::Transparent, BlendMode::Additive,
        false, CullMode::Off);
    Add("Lines", {colour}, RenderQueue::Transparent, BlendMode::Alpha, true, CullMode::Off);
    Add("UI/Default", {colour, mainTex}, RenderQueue::Transparent, BlendMode::Alpha, false,
        CullMode::Off);
    Add("UI/Text", {colour, mainTex}, RenderQueue::Transparent, BlendMode::Alpha, false,
        CullMode::Off);
    Add("UI/Wipe", {colour, mainTex, FloatProperty("_Cutoff", 1.0f), FloatProperty("_WipeMode", 0)},
        RenderQueue::Transparent, BlendMode::Alpha, false, CullMode::Off);
}

}  // namespace engine
