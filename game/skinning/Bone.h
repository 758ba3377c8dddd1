#pragma once
// A bone runs from a rig node to one of its children, or, for a node without children,
// from the node along the bone above it. Two cut planes split the mesh between a bone and
// the bones before and after it; the bone's volume says which points it may take.
#include <vector>

#include "engine/math/Plane.h"
#include "game/skinning/BoneVolume.h"
#include "game/skinning/MeshJob.h"
#include "game/skinning/RigNode.h"

namespace blockbox {

struct Bone {
    const RigNode* headTransform = nullptr;
    engine::Vector3 headPosition;
    const RigNode* tailTransform = nullptr;  // null for a leaf bone
    engine::Vector3 tailPosition;
    engine::Quaternion rotation;  // forward points from head to tail
    int parentIndex = -1;
    int boneIndex = 0;
    bool hasTail = false;
    bool active = true;
    int nodeIndex = 0;
    BoneVolume volume;
    engine::Plane endCutPlane;  // positive side: the head side
    float endCutFraction = 1.0f;
    engine::Vector3 endCutPoint;
    engine::Plane startCutPlane;  // positive side: the tail side
    float startCutFraction = 0.0f;
    engine::Vector3 startCutPoint;
    engine::Quaternion restRotation;
    engine::Quaternion endCutRotation;
    std::vector<int> neighbourBones;

    // `positions` and `normals`: every job's points in job order, point order.
    void Init(std::vector<Bone>& bones, const std::vector<engine::Vector3>& positions,
              const std::vector<engine::Vector3>& normals, float growthStep,
              float largestNodeDistance);
    static float NearestPointRadius(const std::vector<engine::Vector3>& positions,
                                    const engine::Vector3& p);
    static float ConeHitLength(const std::vector<engine::Vector3>& positions,
                               const std::vector<engine::Vector3>& normals,
                               const engine::Vector3& origin, const engine::Vector3& direction,
                               float fallback);
    engine::Vector3 Span() const { return tailPosition - headPosition; }
    void SetEndCut(std::vector<Bone>& bones, float x);
    void SetStartCut(std::vector<Bone>& bones, float x);
    void SetChildStartCuts(std::vector<Bone>& bones, float x);
    bool CapturesPoint(const MeshPoint& point) const;
    bool ReachTestHead(const MeshPoint& point, const std::vector<Bone>& bones) const;
    bool HasEndCut() const { return endCutFraction < 1.0f; }
    bool HasStartCut() const { return startCutFraction > 0.0f; }
    bool HasCutZone() const {
        return active && startCutFraction < 1.0f && startCutFraction < endCutFraction;
    }
    bool ReachTestTail(const MeshPoint& point, const std::vector<Bone>& bones) const;
    int ChildBoneIndex(const std::vector<Bone>& bones) const;
    void AssignPoint(const std::vector<Bone>& bones, MeshPoint& point, int mode) const;
};

}  // namespace blockbox
