#pragma once
// Materials and shaders of the sprite objects: a sheet N's material is the resource N +
// FoundationMediaNames::sheetMaterialSuffix; the material cache picks one of five shaders.
#include <array>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace blockbox {

class SheetShaderList {
public:
    SheetShaderList() = delete;

    static constexpr std::array<const char*, 5> shaderNames = {
        "Unlit/Texture", "Sprites/Default", "Unlit/Transparent", "Particles/Default",
        "Particles/Additive"};

    // The sheet's material resource, or null.
    static engine::Ref<engine::Material> LoadMaterial(const std::string& sheetName);
    // The five shaders (found on first use, then kept).
    static const std::array<engine::Ref<engine::Shader>, 5>& GetShaders();
};

}  // namespace blockbox
