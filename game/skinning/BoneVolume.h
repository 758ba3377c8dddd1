#pragma once
// The oriented box of a bone that grows, face by face, until it meets its neighbours' boxes
// or leaves the mesh bounds. Box coordinates live in the bone's frame: a world point p is
// position + R^-1 (p - position).
//
// Faces, in this order everywhere: 0 +Y, 1 -Y, 2 +X, 3 -X, 4 +Z (forward, along the bone),
// 5 -Z.
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace blockbox {

using BoundPlanes = std::array<engine::Plane, 6>;
using FaceSamples = std::array<engine::Vector3, 5>;

struct BoneVolume {
    static constexpr float kStoppedStep = -99.0f;

    engine::Vector3 position;
    engine::Matrix4x4 toWorldTranslation, fromWorldTranslation;
    engine::Matrix4x4 toWorldRotation, fromWorldRotation;
    engine::Bounds box;
    engine::Vector3 boxMin, boxMax;
    engine::Bounds reachBox;
    engine::Vector3 reachMin, reachMax;
    std::array<bool, 6> blocked{};
    float stopThreshold = -1.0f;
    std::array<float, 6> steps{};
    bool settled = false;
    std::array<float, 6> extents{};
    std::array<float, 6> reachExtents{};
    std::array<FaceSamples, 6> faceSamples{};

    void Init(bool growForward, bool growBack, const engine::Vector3& origin,
              const engine::Quaternion& rotation, float forwardExtent, float backOffset, float step,
              float width);
    void ComputeReach(const BoundPlanes& planes);
    bool Overlaps(BoneVolume& other);
    void GrowAndClip(const BoundPlanes& planes);
    void Finish();
    void RebuildSamples(const std::array<float, 6>& e);
    bool Retract();
    void CopyFrom(const BoneVolume& other);
    static bool FaceOutsidePlanes(const FaceSamples& samples, const BoundPlanes& planes);
    void ResolvePair(const BoneVolume& other);
    bool Contains(const engine::Vector3& p) const;
    bool SegmentHitsBox(const BoneVolume& origin, const FaceSamples& samples) const;
    bool SegmentHitsReachBox(const BoneVolume& origin, const FaceSamples& samples) const;

    // The face's direction in the box frame.
    static engine::Vector3 FaceDirection(int face);

private:
    bool Live(int face) const { return steps[face] > stopThreshold; }
    engine::Vector3 ToFrame(const engine::Vector3& p) const;
    bool SegmentHits(const engine::Bounds& target, const BoneVolume& origin,
                     const FaceSamples& samples) const;
};

}  // namespace blockbox
