/*
 * Prints a short sample of the shared mesh's coordinates once, reading them without changing the
 * mesh.
 */
#include "game/foundation/UvLogger.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/text/NumberText.h"

namespace blockbox {

void UvLogger::Start() {
    auto filter = GetComponent<engine::MeshFilter>();
    // The filter is tested first, since the mesh is reached through it; either one missing ends in
    // the warning.
    if (!filter || !filter->sharedMesh()) {
        engine::Debug::LogWarning("UvLogger on '" + gameObject()->name + "': no mesh to log");
        return;
    }
    const auto& uv = filter->sharedMesh()->uv();
    // Smaller meshes log what they have, and one without coordinates logs nothing.
    const std::size_t shown = std::min<std::size_t>(uv.size(), 4);
    for (std::size_t i = 0; i < shown; ++i) {
        engine::Debug::Log("uv " + std::to_string(i) + ": (" +
                           engine::NumberText::FormatFixed(uv[i].x, 3) + ", " +
                           engine::NumberText::FormatFixed(uv[i].y, 3) + ")");
    }
}

}  // namespace blockbox
