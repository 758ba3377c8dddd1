/*
 * Loads sheet materials by suffixed resource name and resolves the shader names into a static
 * array in the same order, so one index fits both lists.
 */
#include "game/foundation/SheetShaderList.h"

#include "engine/core/Resources.h"
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

using namespace engine;

Ref<Material> SheetShaderList::LoadMaterial(const std::string& sheetName) {
    return Resources::Load<Material>(sheetName + FoundationMediaNames::sheetMaterialSuffix);
}

const std::array<Ref<Shader>, 5>& SheetShaderList::GetShaders() {
    static std::array<Ref<Shader>, 5> shaders;
    static bool found = false;
    if (!found) {
        for (std::size_t i = 0; i < shaders.size(); ++i) {
            shaders[i] = Shader::Find(shaderNames[i]);
        }
        // Set after a single pass: whatever Find returned is kept, and no name is looked up again.
        found = true;
    }
    return shaders;
}

}  // namespace blockbox
