#pragma once
// One renderer of the model being skinned: its baked shape, the welded points made from it
// and, once the binder has run, the bone weights and bind poses to write back.
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/skinning/MeshPoint.h"

namespace blockbox {

class SkinningProgress;

struct MeshJob {
    std::string name;  // the object that held the mesh before conversion
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::Mesh> bakedMesh;
    std::vector<engine::Vector3> bakedNormals;
    std::vector<MeshPoint> points;
    std::vector<int> trianglePoints;
    engine::Vector3 min;
    engine::Vector3 max;
    std::vector<int> vertexToPoint;
    std::vector<engine::Vector3> vertices;  // renderer space
    std::vector<engine::Vector3> normals;   // recalculated
    engine::Quaternion rendererRotation;
    engine::Vector3 rendererPosition;
    std::vector<int> triangles;
    std::vector<engine::BoneWeight> boneWeights;
    std::vector<engine::Matrix4x4> bindposes;

    // Welds the vertices into points (world space), links the points of every triangle as
    // neighbours and adds up to `share` to the progress.
    void Init(int nodeCount, SkinningProgress* progress, double share);
};

}  // namespace blockbox
