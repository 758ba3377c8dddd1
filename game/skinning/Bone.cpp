/*
 * Decides which bone of a skeleton a mesh point belongs to. Init sizes a bone's capture volume
 * from the nearby mesh and sets its cut planes, SetEndCut and SetStartCut move those planes along
 * the chain, and AssignPoint walks from bone to bone until the planes accept the point. Bones
 * refer to each other by index into one shared vector, so a bone's boneIndex has to match its
 * place there, and Init must have run before points are tested.
 */
#include "game/skinning/Bone.h"

#include <cmath>
#include <limits>

namespace blockbox {

using namespace engine;

namespace {

// Doubles as the mark for "nothing found yet" in the searches below.
constexpr float kFloatMax = std::numeric_limits<float>::max();

}  // namespace

void Bone::Init(std::vector<Bone>& bones, const std::vector<Vector3>& positions,
                const std::vector<Vector3>& normals, float growthStep, float largestNodeDistance) {
    const Vector3 forward = rotation * Vector3::forward();
    const float headRadius = NearestPointRadius(positions, headPosition);
    // A bone with a tail knows its length; a leaf has to measure how far the mesh reaches ahead of
    // it, with the head radius as the answer when no usable point is found.
    const float length = hasTail
                             ? Span().magnitude()
                             : ConeHitLength(positions, normals, headPosition, forward, headRadius);
    const Vector3 middle = headPosition + forward * length * 0.5f;
    const float middleRadius = NearestPointRadius(positions, middle);
    // The volume is centred on the bone's middle and reaches half the length each way. The smaller
    // of the two radii is used, so a thick joint does not widen a thin limb.
    volume.Init(!hasTail, false, middle, rotation, length * 0.5f, -length * 0.5f, growthStep,
                Mathf::Min(headRadius, middleRadius));
    if (!hasTail) {
        // A leaf's tail goes far ahead: a largest node distance of 0.5 puts it 5 units along the
        // bone.
        tailPosition = headPosition + forward * largestNodeDistance * 10.0f;
    }
    SetEndCut(bones, 1.0f);
}

float Bone::NearestPointRadius(const std::vector<Vector3>& positions, const Vector3& p) {
    // The root of the smallest squared distance is the smallest distance (the root is
    // monotonic and rounded correctly), one root instead of one per point.
    float nearestSquared = kFloatMax;
    for (const Vector3& position : positions) {
        nearestSquared = Mathf::Min(nearestSquared, (p - position).sqrMagnitude());
    }
    const float nearest = positions.empty() ? kFloatMax : std::sqrt(nearestSquared);
    // The factor is half the root of two, about 0.707, so a nearest point 2 units away gives a
    // radius of 1.41. Without any points the result is huge rather than zero.
    return nearest * 1.41421f * 0.5f;
}

// Looks for the nearest mesh point inside a cone around the direction and widens the cone until
// one is found. The two arrays run in parallel, so each position needs its normal. The hit counts
// only if its normal points away from the middle of the measured stretch, which means the surface
// is seen from inside; otherwise the fallback is returned.
float Bone::ConeHitLength(const std::vector<Vector3>& positions,
                          const std::vector<Vector3>& normals, const Vector3& origin,
                          const Vector3& direction, float fallback) {
    float limit = 0.9995f;
    while (true) {
        float best = kFloatMax;
        bool facing = false;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Vector3& position = positions[i];
            const float d = Vector3::Distance(origin, position);
            // Skipping points that are no nearer keeps the closest hit and saves the costlier
            // angle test.
            if (d >= best) {
                continue;
            }
            if (Vector3::Dot((position - origin).normalized(), direction) > limit) {
                best = d;
                const Vector3 middle = origin + direction * d * 0.5f;
                facing = Vector3::Dot((position - middle).normalized(), normals[i]) > 0.0f;
            }
        }
        // Squaring the cosine widens the cone from about 2 degrees to about 39 (0.774) on the
        // tenth pass. The next value, 0.599, is below 0.75 and ends the search, so the loop always
        // finishes.
        limit *= limit;
        if (best == kFloatMax) {
            if (limit < 0.75f) {
                return fallback;
            }
            continue;
        }
        return facing ? best : fallback;
    }
}

void Bone::SetEndCut(std::vector<Bone>& bones, float x) {
    SetStartCut(bones, 0.0f);
    endCutFraction = (!hasTail || x > 1.0f) ? 1.0f : x;
    endCutPoint = headPosition + Span() * endCutFraction;
    endCutRotation = rotation;
    if (hasTail) {
        for (const Bone& other : bones) {
            // The end plane takes the angle of the child that continues from this tail, so both
            // bones divide the mesh along the same joint. Without such a child the bone's own
            // rotation stays.
            if (other.parentIndex == boneIndex && other.headTransform == tailTransform) {
                endCutRotation = other.restRotation;
            }
        }
    }
    // This normal points back to the head and the start plane's points forward, so the positive
    // sides of both planes face the stretch between the cuts.
    endCutPlane = Plane(endCutRotation * Vector3::back(), endCutPoint);
    if (x > 1.0f && hasTail) {
        SetChildStartCuts(bones, x - 1.0f);
    }
}

void Bone::SetStartCut(std::vector<Bone>& bones, float x) {
    startCutFraction = Mathf::Min(x, 1.0f);
    // A leaf bone measures along its parent; a leaf without a parent (a rig the binder
    // refuses) would have no length at all.
    float referenceLength = 0.0f;
    if (hasTail) {
        referenceLength = Span().magnitude();
    } else if (parentIndex >= 0) {
        referenceLength = bones[parentIndex].Span().magnitude();
    }
    startCutPoint =
        headPosition + (rotation * Vector3::forward()) * startCutFraction * referenceLength;
    startCutPlane = Plane(restRotation * Vector3::forward(), startCutPoint);
    // Every level takes off 1 before passing the rest on, so 2.25 leaves 1.25 for the children and
    // 0.25 for the grandchildren. A leaf passes nothing on.
    if (x > 1.0f && hasTail) {
        SetChildStartCuts(bones, x - 1.0f);
    }
}

void Bone::SetChildStartCuts(std::vector<Bone>& bones, float x) {
    for (Bone& other : bones) {
        if (other.parentIndex == boneIndex) {
            other.SetStartCut(bones, x);
        }
    }
}

// The point's normal must lean away from the volume's centre, within about 83 degrees of the
// outward direction. This keeps out surfaces that lie inside the volume but face it, such as those
// of a neighbouring limb.
bool Bone::CapturesPoint(const MeshPoint& point) const {
    return Vector3::Dot((point.position - volume.position).normalized(), point.normal) > 0.125f &&
           volume.Contains(point.position);
}

// Tells whether the point lies on this bone's side of the border towards the root. If its own
// start plane does not settle it, the nearest ancestor with a cut zone decides: the point passes
// when that ancestor is cut short and the point lies beyond the cut. Ancestors without a zone are
// skipped.
bool Bone::ReachTestHead(const MeshPoint& point, const std::vector<Bone>& bones) const {
    if (HasCutZone() && startCutPlane.GetSide(point.position)) {
        return true;
    }
    for (int at = parentIndex; at >= 0; at = bones[at].parentIndex) {
        const Bone& ancestor = bones[at];
        if (ancestor.HasCutZone()) {
            return ancestor.endCutFraction < 1.0f && !ancestor.endCutPlane.GetSide(point.position);
        }
    }
    return false;
}

// The mirror of ReachTestHead towards the tip, following the one child that continues from each
// tail instead of the parents.
bool Bone::ReachTestTail(const MeshPoint& point, const std::vector<Bone>& bones) const {
    if (HasCutZone() && endCutPlane.GetSide(point.position)) {
        return true;
    }
    for (int at = ChildBoneIndex(bones); at >= 0; at = bones[at].ChildBoneIndex(bones)) {
        const Bone& descendant = bones[at];
        if (descendant.HasCutZone()) {
            return descendant.startCutFraction > 0.0f &&
                   !descendant.startCutPlane.GetSide(point.position);
        }
    }
    return false;
}

// Several children may share this parent, but only one whose head is this bone's tail continues
// the chain; side branches are ignored. A leaf or a chain that ends here gives -1, which stops the
// callers' walks.
int Bone::ChildBoneIndex(const std::vector<Bone>& bones) const {
    if (!hasTail) {
        return -1;
    }
    for (const Bone& other : bones) {
        if (other.parentIndex == boneIndex && other.headTransform == tailTransform) {
            return other.boneIndex;
        }
    }
    return -1;
}

// Starts at this bone and moves along the chain until a bone takes the point. Mode 0 tests both
// ends and then picks a direction, 1 goes towards the tip and any other value towards the root.
// Once picked, the direction is kept, so the walk cannot swing back and forth between two bones.
// If the chain runs out, the point gets no influence from this call.
void Bone::AssignPoint(const std::vector<Bone>& bones, MeshPoint& point, int mode) const {
    const Bone* bone = this;
    const Vector3& p = point.position;
    while (bone) {
        int next = -1;
        if (mode == 0) {
            if (bone->ReachTestHead(point, bones) && bone->ReachTestTail(point, bones)) {
                point.AddInfluence(bone->nodeIndex);
                return;
            }
            // A bone cut away entirely from its start, or a point still before the end cut, sends
            // the walk to the parent; a point beyond the end cut goes to the child.
            if (bone->startCutFraction == 1.0f || bone->endCutPlane.GetSide(p)) {
                next = bone->parentIndex;
                mode = -1;
            } else {
                next = bone->ChildBoneIndex(bones);
                mode = 1;
            }
        } else if (mode == 1) {
            // On the way to the tip only the end plane is tested, since the walk has come from the
            // head side; on the way to the root only the start plane is.
            if (bone->endCutPlane.GetSide(p) && bone->HasCutZone()) {
                point.AddInfluence(bone->nodeIndex);
                return;
            }
            next = bone->ChildBoneIndex(bones);
        } else {
            if (bone->startCutPlane.GetSide(p) && bone->HasCutZone()) {
                point.AddInfluence(bone->nodeIndex);
                return;
            }
            next = bone->parentIndex;
        }
        bone = next >= 0 ? &bones[next] : nullptr;
    }
}

}  // namespace blockbox
