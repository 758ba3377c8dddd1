/*
 * Gives an object its private mesh lazily: the first mesh() call copies the shared one and keeps
 * it.
 */
#include "engine/mesh/MeshFilter.h"

namespace engine {

Ref<Mesh> MeshFilter::mesh() {
    if (ownsMesh_ && mesh_) {
        return mesh_;
    }
    Ref<Mesh> copy = mesh_ ? New<Mesh>(*mesh_) : New<Mesh>();
    copy->name = mesh_ ? mesh_->name + " Instance" : "Mesh Instance";
    mesh_ = copy;
    ownsMesh_ = true;
    return mesh_;
}

}  // namespace engine
