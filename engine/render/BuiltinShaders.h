#pragma once
// The engine's built-in shaders (GLSL 330 core), registered on the first Shader::Find.
//
//   "Lit" (also "Standard", "Diffuse")  vertex colour x _MainTex x _Color x the palette
//        texel of _PaletteTex at uv2 (skipped when no palette texture is set); one
//        directional light plus the hemisphere (or flat) ambient of RenderSettings.
//   "Unlit/Texture"        _MainTex x _Color; "Unlit/Transparent" the same, alpha blended.
//   "Unlit/Color"          _Color.
//   "VertexColor"          vertex colour x _Color, lit by a simple directional term (voxels).
//   "Sprites/Default"      _MainTex x vertex colour x _Color, alpha blended, two-sided.
//   "Particles/Default"    like sprites, alpha blended; "Particles/Additive" adds.
//   "Lines"                vertex colour x _Color, alpha blended (GL immediate drawing).
//   "UI/Default"           _MainTex x vertex colour x _Color, alpha blended, no depth.
//   "UI/Text"              vertex colour x _Color with alpha from a glyph atlas: the red
//                          channel of single-channel (R8, Alpha8) textures, else alpha.
//   "UI/Wipe"              like UI/Default, revealing where the reveal value is below
//                          _Cutoff (0 hides all, 1 shows all); _WipeMode (float) 0 radial
//                          from the centre, 1 diagonal from the bottom-left corner.
//
// Uniforms the renderer sets on every program that declares them: bb_Model, bb_ViewProj,
// bb_NormalMatrix, bb_LightDir (towards the light, world), bb_LightColor, bb_Ambient (the
// horizon colour), bb_AmbientSky, bb_AmbientGround, bb_Time; material properties keep
// their names (_Color, _MainTex, _MainTex_ST, ...), with bb_Has<name> (int) telling whether
// a texture property is set, and bb_SingleChannel<name> whether that texture has one channel.
namespace engine {

class BuiltinShaders {
public:
    static void RegisterAll();
};

}  // namespace engine
