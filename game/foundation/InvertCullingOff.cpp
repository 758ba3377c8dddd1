/*
 * Clears a global flag, which keeps its value for later cameras.
 */
#include "game/foundation/InvertCullingOff.h"

#include "engine/render/GL.h"

namespace blockbox {

void InvertCullingOff::OnPreRender() {
    engine::GL::invertCulling = false;
}

}  // namespace blockbox
