/*
 * Sets a global flag, which stays set until something clears it.
 */
#include "game/foundation/InvertCullingOn.h"

#include "engine/render/GL.h"

namespace blockbox {

void InvertCullingOn::OnPreRender() {
    engine::GL::invertCulling = true;
}

}  // namespace blockbox
