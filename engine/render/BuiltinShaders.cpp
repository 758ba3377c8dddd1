/*
 * Holds the GLSL sources of the built-in shaders and the table that registers them. One vertex
 * stage and one fragment header are shared by all programs; a body adds its own uniforms and main.
 * RegisterAll goes through the table, and Add joins header and body, creates the Shader with its
 * properties and draw state, and hands it to Shader::Register. Several names share a body and
 * differ in queue, blending, depth writing or culling, so editing a body changes every shader
 * built from it.
 */
#include "engine/render/BuiltinShaders.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// ---- GLSL ---------------------------------------------------------------------------

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec2 a_UV2;
uniform mat4 bb_Model;
uniform mat4 bb_ViewProj;
uniform mat3 bb_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_RawUV;
out vec2 v_UV2;
void main() {
    vec4 world = bb_Model * vec4(a_Position, 1.0);
    v_Normal = bb_NormalMatrix * a_Normal;
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_RawUV = a_UV;
    v_UV2 = a_UV2;
    gl_Position = bb_ViewProj * world;
}
)";

// The `in` variables must match the outputs of kVertex in name and type, or the programs do not
// link. In Lighting, a normal straight up takes the sky colour, a horizontal one the horizon
// colour, and n.y = -0.5 an even mix of horizon and ground.
const char* kFragmentHeader = R"(#version 330 core
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_RawUV;
in vec2 v_UV2;
out vec4 o_Color;
uniform vec4 _Color;
uniform vec3 bb_LightDir;
uniform vec4 bb_LightColor;
uniform vec4 bb_Ambient;
uniform vec4 bb_AmbientSky;
uniform vec4 bb_AmbientGround;
vec3 Lighting() {
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, normalize(bb_LightDir)), 0.0);
    // Hemisphere ambient: the horizon colour on the sides, towards the sky's above and
    // the ground's below.
    vec3 ambient = n.y >= 0.0 ? mix(bb_Ambient.rgb, bb_AmbientSky.rgb, n.y)
                              : mix(bb_Ambient.rgb, bb_AmbientGround.rgb, -n.y);
    return ambient + bb_LightColor.rgb * diffuse;
}
)";

// The header goes first because GLSL wants #version ahead of all other code; the bodies therefore
// carry none.
std::string Fragment(const char* body) {
    return std::string(kFragmentHeader) + body;
}

// The palette texel multiplies the base colour before lighting. Light scales only rgb, so alpha
// stays the product of the vertex, texture, palette and material alphas.
const char* kLit = R"(
uniform sampler2D _MainTex;
uniform sampler2D _PaletteTex;
uniform int bb_Has_PaletteTex;
void main() {
    vec4 base = v_Color * texture(_MainTex, v_UV) * _Color;
    if (bb_Has_PaletteTex != 0) {
        // Each texel is one flat colour: no filtering across neighbours, no mip blending.
        base *= textureLod(_PaletteTex, v_UV2, 0.0);
    }
    o_Color = vec4(base.rgb * Lighting(), base.a);
}
)";

// Leaves out v_Color, so vertex colours have no effect on the two shaders using it.
const char* kUnlitTexture = R"(
uniform sampler2D _MainTex;
void main() {
    o_Color = texture(_MainTex, v_UV) * _Color;
}
)";

const char* kUnlitColor = R"(
void main() {
    o_Color = _Color;
}
)";

const char* kVertexColor = R"(
void main() {
    vec4 base = v_Color * _Color;
    o_Color = vec4(base.rgb * Lighting(), base.a);
}
)";

// Shared by the sprite, particle and UI/Default entries; additive particles differ by their blend
// mode alone.
const char* kTintedTexture = R"(
uniform sampler2D _MainTex;
void main() {
    o_Color = texture(_MainTex, v_UV) * v_Color * _Color;
}
)";

const char* kLines = R"(
void main() {
    o_Color = v_Color * _Color;
}
)";

// Sampling a one-channel texture in OpenGL gives alpha 1, which would fill the whole glyph quad,
// so coverage then comes from red.
const char* kText = R"(
uniform sampler2D _MainTex;
uniform int bb_SingleChannel_MainTex;
void main() {
    vec4 glyph = texture(_MainTex, v_UV);
    float coverage = bb_SingleChannel_MainTex != 0 ? glyph.r : glyph.a;
    vec4 tint = v_Color * _Color;
    o_Color = vec4(tint.rgb, tint.a * coverage);
}
)";

// 0.70710678 is the distance from the centre to a corner in UV space, so a corner gets radial
// reveal 1. In diagonal mode a _Cutoff of 0.5 keeps the half towards (0, 0). The raw UV is used so
// that _MainTex_ST does not shift the wipe.
const char* kWipe = R"(
uniform sampler2D _MainTex;
uniform float _Cutoff;
uniform float _WipeMode;
void main() {
    // 0 at the start of the reveal, 1 at its end.
    float reveal = _WipeMode < 0.5 ? length(v_RawUV - vec2(0.5)) / 0.70710678
                                   : (v_RawUV.x + v_RawUV.y) * 0.5;
    if (reveal > _Cutoff) {
        discard;
    }
    o_Color = texture(_MainTex, v_UV) * v_Color * _Color;
}
)";

// A texture brightened towards white by _Glow (pulsing materials).
const char* kGlow = R"(
uniform sampler2D _MainTex;
uniform float _Glow;
void main() {
    vec4 base = texture(_MainTex, v_UV) * _Color;
    o_Color = vec4(base.rgb + vec3(0.2 * _Glow), base.a);
}
)";

// ---- table --------------------------------------------------------------------------

ShaderProperty ColorProperty(const char* name, Vector4 value = Vector4(1, 1, 1, 1)) {
    return {name, ShaderPropertyType::Color, value, ""};
}
ShaderProperty TextureProperty(const char* name, const char* fallback) {
    return {name, ShaderPropertyType::Texture, Vector4::zero(), fallback};
}
// The number travels in x of the Vector4 that colours fill completely.
ShaderProperty FloatProperty(const char* name, float value) {
    return {name, ShaderPropertyType::Float, Vector4(value, 0, 0, 0), ""};
}

Ref<Shader> Add(const char* name, const char* body, std::vector<ShaderProperty> properties,
                int queue, BlendMode blend, bool depthWrite, CullMode cull) {
    auto shader = New<Shader>(name, Shader::Source{kVertex, Fragment(body)}, std::move(properties),
                              queue, blend, depthWrite, cull);
    Shader::Register(shader);
    return shader;
}

}  // namespace

void BuiltinShaders::RegisterAll() {
    const auto colour = ColorProperty("_Color");
    const auto mainTex = TextureProperty("_MainTex", "white");
    // The next three names use the same source and state, but each gets a Shader object of its
    // own.
    const std::vector<ShaderProperty> lit = {colour, mainTex, TextureProperty("_PaletteTex", "")};
    Add("Lit", kLit, lit, RenderQueue::Geometry, BlendMode::Opaque, true, CullMode::Back);
    Add("Standard", kLit, lit, RenderQueue::Geometry, BlendMode::Opaque, true, CullMode::Back);
    Add("Diffuse", kLit, lit, RenderQueue::Geometry, BlendMode::Opaque, true, CullMode::Back);
    Add("Unlit/Texture", kUnlitTexture, {colour, mainTex}, RenderQueue::Geometry, BlendMode::Opaque,
        true, CullMode::Back);
    // Blended surfaces leave depth unwritten here, so they do not hide what is drawn behind them
    // later.
    Add("Unlit/Transparent", kUnlitTexture, {colour, mainTex}, RenderQueue::Transparent,
        BlendMode::Alpha, false, CullMode::Back);
    // With the default _Glow of 0 this looks like Unlit/Texture.
    Add("Unlit/Glow", kGlow, {colour, mainTex, FloatProperty("_Glow", 0.0f)}, RenderQueue::Geometry,
        BlendMode::Opaque, true, CullMode::Back);
    Add("Unlit/Color", kUnlitColor, {colour}, RenderQueue::Geometry, BlendMode::Opaque, true,
        CullMode::Back);
    Add("VertexColor", kVertexColor, {colour}, RenderQueue::Geometry, BlendMode::Opaque, true,
        CullMode::Back);
    Add("Sprites/Default", kTintedTexture, {colour, mainTex}, RenderQueue::Transparent,
        BlendMode::Alpha, false, CullMode::Off);
    Add("Particles/Default", kTintedTexture, {colour, mainTex}, RenderQueue::Transparent,
        BlendMode::Alpha, false, CullMode::Off);
    Add("Particles/Additive", kTintedTexture, {colour, mainTex}, RenderQueue::Transparent,
        BlendMode::Additive, false, CullMode::Off);
    // Unlike the other entries in the transparent queue, lines write depth.
    Add("Lines", kLines, {colour}, RenderQueue::Transparent, BlendMode::Alpha, true, CullMode::Off);
    Add("UI/Default", kTintedTexture, {colour, mainTex}, RenderQueue::Transparent, BlendMode::Alpha,
        false, CullMode::Off);
    Add("UI/Text", kText, {colour, mainTex}, RenderQueue::Transparent, BlendMode::Alpha, false,
        CullMode::Off);
    // The defaults give a radial wipe that is fully revealed until a material lowers _Cutoff.
    Add("UI/Wipe", kWipe,
        {colour, mainTex, FloatProperty("_Cutoff", 1.0f), FloatProperty("_WipeMode", 0.0f)},
        RenderQueue::Transparent, BlendMode::Alpha, false, CullMode::Off);
}

}  // namespace engine
