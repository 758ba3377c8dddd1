#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A clone shares the mesh; its own mesh() makes a new copy.
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    const Ref<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(const Ref<Mesh>& mesh) {
        mesh_ = mesh;
        ownsMesh_ = false;
    }
    // This object's own copy of the shared mesh, made on first access; changes to it
    // leave the shared asset alone.
    Ref<Mesh> mesh();
    // Assigns a mesh this object treats as its own.
    void SetMesh(const Ref<Mesh>& mesh) {
        mesh_ = mesh;
        ownsMesh_ = true;
    }

private:
    Ref<Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace engine
