/*
 * Overwrites a copy of the first coordinate set, taken for its length, so the second set gets one
 * entry per existing coordinate.
 */
#include "game/foundation/UvCentre.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace blockbox {

using namespace engine;

void UvCentre::Start() {
    Ref<Mesh> mesh = GetComponent<MeshFilter>()->mesh();
    std::vector<Vector2> centred = mesh->uv();
    for (Vector2& point : centred) {
        point = Vector2(0.5f, 0.5f);
    }
    mesh->SetUV2(std::move(centred));
}

}  // namespace blockbox
