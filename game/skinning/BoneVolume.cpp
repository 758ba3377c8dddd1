/*
 * Grows an oriented box around a bone, face by face, until other boxes or the mesh bounds stop it.
 * Init sets the starting box, and ComputeReach with Overlaps tells beforehand whether two boxes
 * could meet. A growing round is GrowAndClip, then ResolvePair against other boxes, then Retract.
 * Between these calls steps holds the state of a face: above stopThreshold it grows, at or below
 * it rests, and kStoppedStep marks a face that left the bounds. Finish pushes the marked faces far
 * out, and Contains can then sort points.
 */
#include "game/skinning/BoneVolume.h"

#include "engine/math/Ray.h"

namespace blockbox {

using namespace engine;

namespace {

constexpr float kGrowth = 1.333333f;
constexpr float kShrink = 0.2f;
// Samples sit 5/6 of the way to the adjoining faces: an extent of 0.6 puts one at 0.5, clear of
// the edge.
constexpr float kSampleSpread = 0.8333333f;
constexpr float kPushOut = 9999.0f;
// Stays finite when multiplied by kGrowth: about 3.357e38, below the largest float, 3.403e38.
constexpr float kNoReach = 2.5180893e38f;  // bits 7F3D70A3

// Face f moves the max side (even faces) or the min side (odd faces) of this axis.
int AxisOf(int face) {
    static constexpr int axes[6] = {1, 1, 0, 0, 2, 2};
    return axes[face];
}

// Moves the face's side outwards by amount (inwards when negative).
void MoveSide(int face, float amount, Vector3& min, Vector3& max) {
    const int axis = AxisOf(face);
    if (face % 2 == 0) {
        max[axis] += amount;
    } else {
        min[axis] -= amount;
    }
}

Bounds BoundsFrom(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

}  // namespace

Vector3 BoneVolume::FaceDirection(int face) {
    static const Vector3 directions[6] = {Vector3::up(),   Vector3::down(),    Vector3::right(),
                                          Vector3::left(), Vector3::forward(), Vector3::back()};
    return directions[face];
}

// Turns about position, not the world origin, so the box sides are simply position plus or minus
// the extents.
Vector3 BoneVolume::ToFrame(const Vector3& p) const {
    return position + fromWorldRotation.MultiplyVector(p - position);
}

void BoneVolume::Init(bool growForward, bool growBack, const Vector3& origin,
                      const Quaternion& rotation, float forwardExtent, float backOffset, float step,
                      float width) {
    position = origin;
    toWorldTranslation = Matrix4x4::Translate(position);
    fromWorldTranslation = toWorldTranslation.inverse();
    toWorldRotation = Matrix4x4::Rotate(rotation);
    fromWorldRotation = toWorldRotation.inverse();
    const float half = width / 2.0f;
    extents = {half, half, half, half, forwardExtent, -backOffset};
    reachExtents = extents;
    boxMin = position + Vector3(-half, -half, backOffset);
    boxMax = position + Vector3(half, half, forwardExtent);
    reachMin = boxMin;
    reachMax = boxMax;
    steps = {step, step, step, step, growForward ? step : 0.0f, growBack ? step : 0.0f};
    settled = false;
    blocked.fill(false);
    // At -1 even faces with a zero step count as live, so every face gets its first samples; the
    // threshold set afterwards leaves those faces at rest.
    stopThreshold = -1.0f;
    RebuildSamples(extents);
    stopThreshold = step / 10000.0f;
}

// A resting face keeps its last samples, which GrowAndClip still tests. Sample 0 lies straight out
// from position, not in the middle of the face, since opposite extents may differ.
void BoneVolume::RebuildSamples(const std::array<float, 6>& e) {
    const float k = kSampleSpread;
    for (int face = 0; face < 6; ++face) {
        if (!Live(face)) {
            continue;
        }
        Vector3 local[5];
        switch (face) {
            case 0:
            case 1: {
                const float y = face == 0 ? e[0] : -e[1];
                local[0] = {0, y, 0};
                local[1] = {-e[3] * k, y, 0};
                local[2] = {e[2] * k, y, 0};
                local[3] = {0, y, e[4] * k};
                local[4] = {0, y, -e[5] * k};
                break;
            }
            case 2:
            case 3: {
                const float x = face == 2 ? e[2] : -e[3];
                local[0] = {x, 0, 0};
                local[1] = {x, e[0] * k, 0};
                local[2] = {x, -e[1] * k, 0};
                local[3] = {x, 0, e[4] * k};
                local[4] = {x, 0, -e[5] * k};
                break;
            }
            default: {
                const float z = face == 4 ? e[4] : -e[5];
                local[0] = {0, 0, z};
                local[1] = {0, e[0] * k, z};
                local[2] = {0, -e[1] * k, z};
                local[3] = {e[2] * k, 0, z};
                local[4] = {-e[3] * k, 0, z};
                break;
            }
        }
        for (int s = 0; s < 5; ++s) {
            faceSamples[face][s] = position + toWorldRotation.MultiplyVector(local[s]);
        }
    }
}

void BoneVolume::ComputeReach(const BoundPlanes& planes) {
    for (int face = 0; face < 6; ++face) {
        if (!Live(face)) {
            continue;
        }
        const Ray ray(position, toWorldRotation.MultiplyVector(FaceDirection(face)));
        // Brings the side back to position first, so a reach of 3 ends 4 out. This relies on the
        // state Init leaves, where the side is exactly reachExtents away; run it once.
        MoveSide(face, -reachExtents[face], reachMin, reachMax);
        float reach = kNoReach;
        for (const Plane& plane : planes) {
            float enter = 0.0f;
            if (plane.Raycast(ray, enter) && enter < reach) {
                reach = enter;
            }
        }
        reachExtents[face] = reach;
        MoveSide(face, reach * kGrowth, reachMin, reachMax);
    }
    reachBox = BoundsFrom(reachMin, reachMax);
}

bool BoneVolume::Overlaps(BoneVolume& other) {
    const float threshold = stopThreshold;
    // Lets resting faces be sampled at their reach too; samples and threshold are restored below.
    // The other volume needs its reachBox from ComputeReach by now.
    stopThreshold = -1.0f;
    RebuildSamples(reachExtents);
    bool overlaps = false;
    for (int face = 0; face < 6 && !overlaps; ++face) {
        overlaps = other.SegmentHitsReachBox(*this, faceSamples[face]);
    }
    RebuildSamples(extents);
    stopThreshold = threshold;
    return overlaps;
}

bool BoneVolume::SegmentHits(const Bounds& target, const BoneVolume& origin,
                             const FaceSamples& samples) const {
    const Vector3 from = ToFrame(origin.position);
    for (const Vector3& sample : samples) {
        const Vector3 to = ToFrame(sample);
        float distance = 0.0f;
        // A box that the ray meets only beyond the sample does not count.
        if (target.IntersectRay(Ray(from, to - from), distance) &&
            distance < Vector3::Distance(from, to)) {
            return true;
        }
    }
    return false;
}

bool BoneVolume::SegmentHitsBox(const BoneVolume& origin, const FaceSamples& samples) const {
    return SegmentHits(box, origin, samples);
}

bool BoneVolume::SegmentHitsReachBox(const BoneVolume& origin, const FaceSamples& samples) const {
    return SegmentHits(reachBox, origin, samples);
}

void BoneVolume::CopyFrom(const BoneVolume& other) {
    for (int face = 0; face < 4; ++face) {
        extents[face] = other.extents[face];
    }
    boxMax.y = other.boxMax.y;
    boxMin.y = other.boxMin.y;
    boxMax.x = other.boxMax.x;
    boxMin.x = other.boxMin.x;
    box = BoundsFrom(boxMin, boxMax);
    const float threshold = stopThreshold;
    stopThreshold = -1.0f;
    RebuildSamples(extents);
    stopThreshold = threshold;
    // Zero steps and settled keep GrowAndClip and Retract off the copied sides, and Finish will
    // not push them out. The Z faces keep their own extents and steps.
    for (int face = 0; face < 4; ++face) {
        steps[face] = 0.0f;
    }
    settled = true;
}

bool BoneVolume::Retract() {
    if (settled) {
        return false;
    }
    bool any = false;
    for (int face = 0; face < 6; ++face) {
        if (!blocked[face]) {
            continue;
        }
        // Undoes the last GrowAndClip, so it must run before the next one changes the step. A step
        // of 0.3 grew as 0.4; that is taken back and 0.08 is left. Blocked in every round, a face
        // comes to rest after seven, as (1.333333 * 0.2)^7 is about 0.000096 of the first step.
        extents[face] -= steps[face];
        MoveSide(face, -steps[face], boxMin, boxMax);
        steps[face] *= kShrink;
        blocked[face] = false;
        any = true;
    }
    return any;
}

void BoneVolume::GrowAndClip(const BoundPlanes& planes) {
    if (settled) {
        return;
    }
    settled = true;
    for (int face = 0; face < 6; ++face) {
        if (!Live(face)) {
            continue;
        }
        steps[face] *= kGrowth;
        extents[face] += steps[face];
        MoveSide(face, steps[face], boxMin, boxMax);
        settled = false;
    }
    box = BoundsFrom(boxMin, boxMax);
    RebuildSamples(extents);
    // Resting faces are tested too, so one with a zero step can still be marked and later pushed
    // out by Finish.
    for (int face = 0; face < 6; ++face) {
        if (FaceOutsidePlanes(faceSamples[face], planes)) {
            steps[face] = kStoppedStep;
        }
    }
}

// The marks stay in steps, so a second call would push the same faces out again.
void BoneVolume::Finish() {
    for (int face = 0; face < 6; ++face) {
        if (steps[face] == kStoppedStep) {
            extents[face] += kPushOut;
            MoveSide(face, kPushOut, boxMin, boxMax);
        }
    }
    box = BoundsFrom(boxMin, boxMax);
    RebuildSamples(extents);
}

// One plane must have none of the five samples on its positive side; samples outside different
// planes do not add up.
bool BoneVolume::FaceOutsidePlanes(const FaceSamples& samples, const BoundPlanes& planes) {
    for (const Plane& plane : planes) {
        bool anyInside = false;
        for (const Vector3& s : samples) {
            if (plane.GetSide(s)) {
                anyInside = true;
                break;
            }
        }
        if (!anyInside) {
            return true;
        }
    }
    return false;
}

// Marks only this volume's faces, so a pair needs the call both ways. The other box must already
// be built by GrowAndClip or CopyFrom.
void BoneVolume::ResolvePair(const BoneVolume& other) {
    for (int face = 0; face < 6; ++face) {
        if (Live(face) && !blocked[face] && other.SegmentHitsBox(*this, faceSamples[face])) {
            blocked[face] = true;
        }
    }
}

bool BoneVolume::Contains(const Vector3& p) const {
    return box.Contains(ToFrame(p));
}

}  // namespace blockbox
