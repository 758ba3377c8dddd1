// Rules that steer the automatic result, tied to rig nodes by name: pair blends, pair
// falloffs, orientations, paint volumes and the default set built from the constructor's
// name lists; the searches the later stages use; the two stages that apply rules to bones.
#include <algorithm>

#include "engine/core/NullReferenceException.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/skinning/SkinBinder.h"

namespace blockbox {

using namespace engine;

// Compares in lower case and returns indices in ascending node order, so rules built from the
// result are stored in rig order. The node at `except` is left out, which the callers use to stop
// a node from being paired with itself.
std::vector<int> SkinBinder::MatchNodes(const std::string& name, bool contains, int except) const {
    const std::string lower = LowerCase(name);
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (i == except) {
            continue;
        }
        const std::string& candidate = nodes[i].lowerName;
        if (contains ? candidate.find(lower) != std::string::npos : candidate == lower) {
            matches.push_back(i);
        }
    }
    return matches;
}

// Resolves the names at once and stores one rule per matching node, or per matching pair, under
// exact node names. The four blend lists grow together in `add`, and FindPairBlend reads them by a
// shared index, so an entry must never be pushed to just one of them.
SkinBinder& SkinBinder::AddPairBlend(const std::string& name, bool contains,
                                     const OptionalName& partner, float radiusA, float radiusB) {
    ThrowIfStarted();
    if (radiusA <= 0.0f) {
        radiusA = 0.0f;
    }
    // Exactly -1 means "same as radiusA". It is read after radiusA has been raised to zero:
    // radiusA -2 with radiusB -1 gives 0 for A, and B ends at 1e-5 through the floor below.
    if (radiusB == -1.0f) {
        radiusB = radiusA;
    }
    radiusB = Mathf::Max(radiusB, 1e-5f);
    const float storedA = Mathf::Clamp(radiusA, 0.0f, 9999.0f);
    const float storedB = Mathf::Clamp(radiusB, 0.0f, 9999.0f);
    auto add = [&](const std::string& nodeName, const OptionalName& partnerName) {
        blendNames.push_back(nodeName);
        blendPartners.push_back(partnerName);
        blendRadiiA.push_back(storedA);
        blendRadiiB.push_back(storedB);
    };
    for (int i : MatchNodes(name, contains)) {
        const RigNode& node = nodes[i];
        if (!partner || *partner == kNoneKeyword) {
            add(node.name, std::nullopt);
        } else if (*partner == kParentKeyword) {
            // Node 0 and nodes that share its parent have no parent inside the rig. Their rule is
            // stored without a partner, which FindPairBlend takes as a match for whatever node is
            // on the other side.
            const bool noParent = i == 0 || node.parent == nodes.front().parent;
            add(node.name, noParent ? OptionalName() : OptionalName(node.parent->name));
        } else {
            for (int j : MatchNodes(*partner, contains, i)) {
                add(node.name, nodes[j].name);
            }
        }
    }
    return *this;
}

// Fills the lists that ApplyPairRulesToBones reads, where `name` is matched against a bone's head
// and `partner` against its tail. FindPairFalloff does not look here but in weightFalloffRules.
SkinBinder& SkinBinder::AddPairFalloff(const std::string& name, const OptionalName& partner,
                                       bool contains, float value) {
    ThrowIfStarted();
    const float stored = Mathf::Clamp(value, 0.0f, 9999.0f);
    for (int i : MatchNodes(name, contains)) {
        if (partner) {
            for (int j : MatchNodes(*partner, contains, i)) {
                falloffNames.push_back(nodes[i].name);
                falloffPartners.push_back(nodes[j].name);
                falloffValues.push_back(stored);
            }
        } else {
            falloffNames.push_back(nodes[i].name);
            falloffPartners.push_back(std::nullopt);
            falloffValues.push_back(stored);
        }
    }
    return *this;
}

// One call can store many entries, since each match of `name` is combined with each match of
// `partner`. The four lists share one index and must stay the same length.
SkinBinder& SkinBinder::AddBoneOrientation(const std::string& name, const OptionalName& partner,
                                           bool contains, float angle, const Vector3& axis) {
    auto add = [&](const std::string& nodeName, const OptionalName& partnerName) {
        orientationNames.push_back(nodeName);
        orientationPartners.push_back(partnerName);
        orientationAxes.push_back(axis);
        orientationAngles.push_back(angle);
    };
    for (int i : MatchNodes(name, contains)) {
        if (partner) {
            for (int j : MatchNodes(*partner, contains, i)) {
                add(nodes[i].name, nodes[j].name);
            }
        } else {
            add(nodes[i].name, std::nullopt);
        }
    }
    return *this;
}

SkinBinder& SkinBinder::AddBoneOrientationSideways(const std::string& name,
                                                   const OptionalName& partner, bool contains,
                                                   float angle) {
    ThrowIfStarted();
    return AddBoneOrientation(name, partner, contains, angle, -rigRight);
}

// Turns each collider under the holder into one volume per matching node: two nodes with three
// boxes and one sphere give eight volumes, a node's boxes before its spheres.
SkinBinder& SkinBinder::AddPaintVolumes(const std::string& nodeName, const Ref<GameObject>& holder,
                                        bool priority, bool destroyHolder, bool contains,
                                        const NameList& meshNames) {
    ThrowIfStarted();
    // Checked before anything is stored, so a failed call leaves the paint volumes as they were.
    if (!holder) {
        throw NullReferenceException("SkinBinder.AddPaintVolumes: no holder given");
    }
    const auto boxes = holder->GetComponentsInChildren<BoxCollider>();
    const auto spheres = holder->GetComponentsInChildren<SphereCollider>();
    for (int i : MatchNodes(nodeName, contains)) {
        auto add = [&](WeightPaint1 paint) {
            paint.node = i;
            paint.priority = priority;
            paint.meshesToProcessExactGONames = meshNames;
            paintVolumes.push_back(std::move(paint));
        };
        for (const Ref<BoxCollider>& box : boxes) {
            add(WeightPaint1::FromBox(*box));
        }
        for (const Ref<SphereCollider>& sphere : spheres) {
            add(WeightPaint1::FromSphere(*sphere));
        }
    }
    // Must come after the loop, which still reads the colliders. The holder is destroyed even when
    // no node matched.
    if (destroyHolder) {
        Destroy(holder);
    }
    return *this;
}

SkinBinder& SkinBinder::AddDefaultRules(bool childBlendsNeedMutualParent,
                                        bool bendJointsNeedMutualParent, float falloffValue,
                                        float sidewaysAngle, float mutualRadiusA,
                                        float mutualRadiusB, float childRadiusA, float childRadiusB,
                                        float jointRadiusA, float jointRadiusB,
                                        float jointChildRadiusA, float jointChildRadiusB) {
    ThrowIfStarted();
    // Goes through the list against itself, equal names included, so that two different nodes
    // containing the same name also blend. A pair gets a rule in both directions with the same
    // radii, so it does not matter which one FindPairBlend meets first.
    for (const std::string& m : mutualBlendNames) {
        for (const std::string& n : mutualBlendNames) {
            AddPairBlend(m, true, n, mutualRadiusA, mutualRadiusB);
        }
    }
    std::vector<std::string> mutualSet;
    if (childBlendsNeedMutualParent || bendJointsNeedMutualParent) {
        for (const std::string& m : mutualBlendNames) {
            for (int i : MatchNodes(m, true)) {
                mutualSet.push_back(nodes[i].name);
            }
        }
    }
    // A node without a parent never passes, so with the matching flag set it gets no default
    // blends. `mutualSet` stays empty when both flags are off, but then this test is not called
    // either.
    auto parentIsMutual = [&mutualSet](const RigNode& node) {
        return node.parent &&
               std::find(mutualSet.begin(), mutualSet.end(), node.parent->name) != mutualSet.end();
    };
    for (const std::string& c : childBlendNames) {
        for (int i : MatchNodes(c, true)) {
            const RigNode& node = nodes[i];
            if (childBlendsNeedMutualParent && !parentIsMutual(node)) {
                continue;
            }
            for (const RigNode* child : node.children) {
                AddPairBlend(child->name, false, std::string(kParentKeyword), childRadiusA,
                             childRadiusB);
            }
        }
    }
    for (const std::string& b : bendJointNames) {
        for (int i : MatchNodes(b, true)) {
            const RigNode& node = nodes[i];
            if (bendJointsNeedMutualParent && !parentIsMutual(node)) {
                continue;
            }
            // The partnerless rule goes in before the child rules because FindPairBlend takes the
            // newest match. It covers the joint against its other neighbours, while the child
            // rules added next take over for joint and child.
            AddPairBlend(node.name, false, std::nullopt, jointRadiusA, jointRadiusB);
            for (const RigNode* child : node.children) {
                AddPairBlend(child->name, false, std::string(kParentKeyword), jointChildRadiusA,
                             jointChildRadiusB);
                AddBoneOrientationSideways(child->name, std::nullopt, false, sidewaysAngle);
            }
        }
        // Added once per list name and outside the parent check, so it also reaches matching nodes
        // that the loop above skipped.
        AddPairFalloff(b, std::nullopt, true, falloffValue);
    }
    return *this;
}

// Searches from the newest rule to the oldest, so a later call overrides an earlier one for the
// same pair. Either node may be the one the rule names first, and the radii come back in stored
// order both ways. The result -1, -1 means no rule; AddPairBlend stores no negative radius, so the
// two can't be confused.
std::pair<float, float> SkinBinder::FindPairBlend(const std::string& a,
                                                  const std::string& b) const {
    for (int k = static_cast<int>(blendNames.size()) - 1; k >= 0; --k) {
        const std::string& x = blendNames[k];
        const OptionalName& y = blendPartners[k];
        const bool match = x == b ? (!y || *y == a) : (x == a && (!y || *y == b));
        if (match) {
            return {blendRadiiA[k], blendRadiiB[k]};
        }
    }
    return {-1.0f, -1.0f};
}

// Here the order of the arguments counts: a rule from X to Y answers (X, Y), but answers (Y, X)
// only when it is not oneWay. The newest match wins.
std::pair<float, float> SkinBinder::FindPairFalloff(const std::string& a,
                                                    const std::string& b) const {
    for (int k = static_cast<int>(weightFalloffRules.size()) - 1; k >= 0; --k) {
        const WeightFalloffRule& rule = weightFalloffRules[k];
        const bool match = rule.firstName == a
                               ? rule.secondName == b
                               : (rule.firstName == b && !rule.oneWay && rule.secondName == a);
        if (match) {
            return {rule.length, rule.power};
        }
    }
    return {-1.0f, -1.0f};
}

// Rules run in the order they were added, so the last one that fits a bone decides its state. A
// rule that names a tail never touches a bone without one. Names must match exactly, case
// included.
void SkinBinder::ApplyBoneEnableRules() {
    for (std::size_t k = 0; k < enableNames.size(); ++k) {
        for (Bone& bone : bones) {
            if (bone.headTransform->name != enableNames[k]) {
                continue;
            }
            if (!enableTails[k] || (bone.hasTail && bone.tailTransform->name == *enableTails[k])) {
                bone.active = enableValues[k];
            }
        }
    }
}

// Bones without a tail are skipped, even by rules that have no partner. When several rules fit one
// bone, SetEndCut is called for each of them in the order they were added.
void SkinBinder::ApplyPairRulesToBones() {
    for (std::size_t k = 0; k < falloffNames.size(); ++k) {
        for (Bone& bone : bones) {
            if (!bone.hasTail || bone.headTransform->name != falloffNames[k]) {
                continue;
            }
            if (!falloffPartners[k] || bone.tailTransform->name == *falloffPartners[k]) {
                bone.SetEndCut(bones, falloffValues[k]);
            }
        }
    }
}

}  // namespace blockbox
