// Bones from the rig, the culling of bones that lie outside the mesh, and the bone volumes
// that grow around the mesh for a fixed number of rounds until they meet their neighbours.
#include <cmath>
#include <limits>

#include "game/skinning/ParallelRanges.h"
#include "game/skinning/SkinBinder.h"

namespace blockbox {

using namespace engine;

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
// The progress marks in GrowBoneVolumes sit on round indices up to 20, so a value below 21 would
// leave some unreported.
constexpr int kGrowthRounds = 150;

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// Makes one bone per node and child plus one tail-less bone per leaf, so a node with three
// children owns three bones with the same nodeIndex. The passes build on each other: parent links
// need the full list, rest rotations need the links, and Init reads the finished rest data.
void SkinBinder::BuildBones() {
    float smallest = kFloatMax;
    float largest = -kFloatMax;
    for (const RigNode& a : nodes) {
        for (const RigNode& b : nodes) {
            const float d = Vector3::Distance(a.position, b.position);
            // Zero distances, such as a node to itself, would make growthStep zero. A closest pair
            // 0.5 apart gives a step of 0.02.
            if (d > 0.0f) {
                smallest = Mathf::Min(smallest, d);
                largest = Mathf::Max(largest, d);
            }
        }
    }
    const float growthStep = smallest / 25.0f;

    bones.clear();
    for (int j = 0; j < static_cast<int>(nodes.size()); ++j) {
        const RigNode& node = nodes[j];
        auto makeBone = [&]() {
            Bone bone;
            bone.headTransform = &node;
            bone.headPosition = node.position;
            bone.active = true;
            bone.nodeIndex = j;
            // Taken before the push, so it equals the position in bones; parentIndex and
            // neighbourBones serve as direct subscripts because of that.
            bone.boneIndex = static_cast<int>(bones.size());
            return bone;
        };
        if (node.childCount == 0) {
            Bone bone = makeBone();
            bone.rotation = Quaternion::identity();
            bone.hasTail = false;
            bones.push_back(bone);
            continue;
        }
        for (const RigNode* child : node.children) {
            Bone bone = makeBone();
            bone.tailTransform = child;
            bone.tailPosition = child->position;
            bone.hasTail = true;
            const Vector3 span = child->position - node.position;
            bone.rotation = Vector3::Distance(node.position, child->position) == 0.0f
                                ? Quaternion::identity()
                                : Quaternion::LookRotation(span.normalized(), rigForward);
            bones.push_back(bone);
        }
    }
    SetProgress(0.17);

    for (Bone& bone : bones) {
        bone.parentIndex = -1;
        const RigNode* parentNode = bone.headTransform->parent;
        if (!parentNode) {
            continue;
        }
        for (const Bone& other : bones) {
            // Matching both ends finds the one bone running from the parent node to this head, not
            // its siblings; bones headed by a root keep -1.
            if (other.headTransform == parentNode && other.tailTransform == bone.headTransform) {
                bone.parentIndex = other.boneIndex;
                break;
            }
        }
        if (!bone.hasTail && bone.parentIndex >= 0) {
            bone.rotation = bones[bone.parentIndex].rotation;
        }
    }

    for (Bone& bone : bones) {
        // The rest rotation lies midway between parent and bone. Without a parent, rigRotation
        // takes the parent's place, unless it is the identity, which would pull the bone halfway
        // back to no rotation.
        if (bone.parentIndex >= 0) {
            bone.restRotation =
                Quaternion::Lerp(bones[bone.parentIndex].rotation, bone.rotation, 0.5f);
        } else if (rigRotation != Quaternion::identity()) {
            bone.restRotation = Quaternion::Lerp(rigRotation, bone.rotation, 0.5f);
        } else {
            bone.restRotation = bone.rotation;
        }
    }

    for (Bone& bone : bones) {
        // The orientation lists run in parallel. Entries apply in list order: turns add up, a
        // look-along entry replaces what earlier ones made. Without a partner an entry hits every
        // bone headed by that name, with one only the bone whose tail matches.
        for (std::size_t k = 0; k < orientationNames.size(); ++k) {
            if (orientationNames[k] != bone.headTransform->name) {
                continue;
            }
            const OptionalName& partner = orientationPartners[k];
            if (partner && !(bone.hasTail && bone.tailTransform->name == *partner)) {
                continue;
            }
            const Vector3& axis = orientationAxes[k];
            if (orientationAngles[k] != kLookAlongAngle) {
                const Vector3 turnAxis = orientationAxesAsGiven ? axis : -axis;
                bone.restRotation =
                    Quaternion::AngleAxis(orientationAngles[k], turnAxis) * bone.restRotation;
            } else {
                bone.restRotation = Quaternion::LookRotation(axis, Vector3::up());
            }
        }
    }

    const int count = static_cast<int>(bones.size());
    // With 10 bones the marks are 3 and 7.
    const int firstMark = RoundHalfEven(count * 0.333333);
    const int secondMark = RoundHalfEven(count * 0.666666);
    // Each bone's start reads only the points and the other bones' fixed rest data, so the
    // bones start side by side. The points' positions and normals are read from a compact
    // copy: every bone scans them all.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    for (const MeshJob& job : jobs) {
        for (const MeshPoint& point : job.points) {
            positions.push_back(point.position);
            normals.push_back(point.normal);
        }
    }
    ParallelRanges::Run(bones.size(), 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t b = begin; b < end; ++b) {
            bones[b].Init(bones, positions, normals, growthStep, largest);
        }
    });
    for (const Bone& bone : bones) {
        if (bone.boneIndex == firstMark) {
            SetProgress(0.18);
        } else if (bone.boneIndex == secondMark) {
            SetProgress(0.19);
        }
    }
}

// Bones are only switched off here, so BuildBones must have run first. With stopAtInsideNode the
// first inside node on a branch ends the descent, leaving all below it untouched.
void SkinBinder::DisableBonesOutsideMesh(const RigNode& node, bool stopAtInsideNode) {
    bool inside = false;
    // Jobs are tested one by one, because the crossings of two nested meshes added together, 1 +
    // 1, would look like outside.
    for (const MeshJob& job : jobs) {
        for (int pair = 0; pair < 3 && !inside; ++pair) {
            // From inside a closed mesh a ray crosses it an odd number of times. Both rays of a
            // pair must agree: counts 1 and 3 mean inside, 1 and 2 move on to the next pair.
            inside = CountRayCrossings(node.position, probeDirections[2 * pair], job) % 2 == 1 &&
                     CountRayCrossings(node.position, probeDirections[2 * pair + 1], job) % 2 == 1;
        }
        if (inside) {
            break;
        }
    }
    if (!inside) {
        for (Bone& bone : bones) {
            if (bone.headTransform == &node) {
                bone.active = false;
            }
        }
    } else if (stopAtInsideNode) {
        return;
    }
    for (const RigNode* child : node.children) {
        DisableBonesOutsideMesh(*child, stopAtInsideNode);
    }
}

int SkinBinder::CountRayCrossings(const Vector3& origin, const Vector3& direction,
                                  const MeshJob& job) {
    const float epsilon = Mathf::Epsilon;
    int crossings = 0;
    for (std::size_t t = 0; t + 2 < job.trianglePoints.size(); t += 3) {
        const Vector3 a = job.points[job.trianglePoints[t]].position;
        const Vector3 b = job.points[job.trianglePoints[t + 1]].position;
        const Vector3 c = job.points[job.trianglePoints[t + 2]].position;
        const Vector3 e1 = b - a;
        const Vector3 e2 = c - a;
        const Vector3 p = Vector3::Cross(direction, e2);
        const float det = Vector3::Dot(e1, p);
        // The ray runs almost parallel to the triangle; skipping it also keeps the divisions below
        // away from zero. Either sign of det passes, since parity needs front and back faces
        // alike.
        if (det > -epsilon && det < epsilon) {
            continue;
        }
        const Vector3 toOrigin = origin - a;
        const float u = Vector3::Dot(toOrigin, p) / det;
        if (u < 0.0f || u > 1.0f) {
            continue;
        }
        const Vector3 q = Vector3::Cross(toOrigin, e1);
        const float v = Vector3::Dot(direction, q) / det;
        // u and v are weights along the two edges; 0.6 and 0.5 are each in range, but their sum of
        // 1.1 lies beyond the third edge.
        if (v < 0.0f || u + v > 1.0f) {
            continue;
        }
        // Hits behind or at the origin do not count.
        if (Vector3::Dot(e2, q) / det > epsilon) {
            ++crossings;
        }
    }
    return crossings;
}

BoundPlanes SkinBinder::BoundPlanesOfJobs() const {
    Vector3 min(kFloatMax, kFloatMax, kFloatMax);
    Vector3 max = -min;
    for (const MeshJob& job : jobs) {
        min = Vector3::Min(min, job.min);
        max = Vector3::Max(max, job.max);
    }
    // The normals face into the box, so a point inside has a non-negative distance to each plane:
    // with max.y at 2, a point at y 1.5 is 0.5 from the top one.
    return {Plane(Vector3::down(), Vector3(0, max.y, 0)),
            Plane(Vector3::up(), Vector3(0, min.y, 0)),
            Plane(Vector3::back(), Vector3(0, 0, max.z)),
            Plane(Vector3::forward(), Vector3(0, 0, min.z)),
            Plane(Vector3::left(), Vector3(max.x, 0, 0)),
            Plane(Vector3::right(), Vector3(min.x, 0, 0))};
}

void SkinBinder::GrowBoneVolumes(const SkinBinder* copyFrom, bool copyBoneVolumes) {
    const BoundPlanes planes = BoundPlanesOfJobs();
    for (Bone& bone : bones) {
        if (bone.active) {
            bone.volume.ComputeReach(planes);
        }
    }
    for (Bone& l : bones) {
        if (!l.active) {
            continue;
        }
        l.neighbourBones.clear();
        for (Bone& m : bones) {
            // Bones linked as parent and child or starting at the same node are left out, so
            // ResolvePair below never sets them against each other.
            if (&m == &l || !m.active || m.parentIndex == l.boneIndex ||
                l.parentIndex == m.boneIndex || m.nodeIndex == l.nodeIndex) {
                continue;
            }
            if (l.volume.Overlaps(m.volume)) {
                l.neighbourBones.push_back(m.boneIndex);
            }
        }
    }
    SetProgress(0.28);

    if (copyFrom && copyBoneVolumes) {
        auto tailName = [](const Bone& bone) {
            return bone.hasTail ? bone.tailTransform->lowerName : std::string();
        };
        for (const Bone& other : copyFrom->bones) {
            for (Bone& own : bones) {
                // Names are compared in lower case, and a tail-less bone matches a tail-less one.
                // Copying comes before the first round, so copied volumes still go through all the
                // rounds.
                if (own.active && own.headTransform->lowerName == other.headTransform->lowerName &&
                    tailName(own) == tailName(other)) {
                    own.volume.CopyFrom(other.volume);
                }
            }
        }
    }

    for (int round = 0; round < kGrowthRounds; ++round) {
        for (Bone& bone : bones) {
            if (!bone.active) {
                continue;
            }
            // Every GrowAndClip gets one Retract: at the start of the following round, or after
            // the loop for the last one.
            if (round > 0) {
                bone.volume.Retract();
            }
            bone.volume.GrowAndClip(planes);
        }
        // A separate loop, so that each pair meets when both volumes have had this round's growth.
        // A settled bone skips its own turn but can still be handed in as a neighbour's partner.
        for (Bone& bone : bones) {
            if (!bone.active || bone.volume.settled) {
                continue;
            }
            for (int n : bone.neighbourBones) {
                bone.volume.ResolvePair(bones[n].volume);
            }
        }
        switch (round) {
            case 1:
                SetProgress(0.30);
                break;
            case 3:
                SetProgress(0.32);
                break;
            case 6:
                SetProgress(0.34);
                break;
            case 10:
                SetProgress(0.35);
                break;
            case 20:
                SetProgress(0.36);
                break;
            default:
                break;
        }
    }
    for (Bone& bone : bones) {
        if (bone.active) {
            bone.volume.Retract();
            bone.volume.Finish();
        }
    }
}

}  // namespace blockbox
