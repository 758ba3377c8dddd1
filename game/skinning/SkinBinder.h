#pragma once
// Turns the static meshes of a model into skinned meshes bound to a rig, at run time and in
// one go. The constructor collects the rig and converts the model's mesh renderers; rules
// are added; Run computes bones and their growing volumes, the influences of every welded
// mesh point, soft weights, bind poses and bounds; Apply writes them into the renderers.
//
// The class is implemented in five files, one per stage:
//   SkinBinder.cpp            set-up, records, guard, summary text and the run pipeline
//   SkinBinderRules.cpp       pair blends, falloffs, orientations, paint volumes, defaults
//   SkinBinderBones.cpp       bones, culling of bones outside the mesh, bone volumes
//   SkinBinderInfluences.cpp  paint, influence assignment, flood fill and smoothing
//   SkinBinderWeights.cpp     soft weights, bone weights, bind poses, bounds and Apply
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/skinning/Bone.h"
#include "game/skinning/MeshJob.h"
#include "game/skinning/RigNode.h"
#include "game/skinning/SkinningProgress.h"
#include "game/skinning/WeightFalloffRule.h"
#include "game/skinning/WeightPaint1.h"
#include "game/skinning/WeightPaint2.h"

namespace blockbox {

struct SmoothingState;

using OptionalName = std::optional<std::string>;
using NameList = std::optional<std::vector<std::string>>;

class SkinBinder {
public:
    // Partner words of AddPairBlend: the node's parent, and no partner.
    static constexpr const char* kParentKeyword = "<parent>";
    static constexpr const char* kNoneKeyword = "<none>";
    // An orientation angle that makes the bone look along the axis instead of turning.
    static constexpr float kLookAlongAngle = -27364276224.0f;  // bits D0CBE137
    static constexpr const char* kAttachedObjectName = "Skinned Mesh";

    // 0: into an attached child object, 1: in place, 2: in place outside the editor.
    static int conversionMode;
    static const engine::Vector3 probeDirections[6];

    SkinBinder(const engine::Ref<engine::GameObject>& model,
               const engine::Ref<engine::GameObject>& rig, const OptionalName& rootBoneName,
               const NameList& meshNameFilter, bool ignoreRigRotation, bool orientationAxesAsGiven,
               const std::string& mutualBlendList, float defaultRulesValue,
               float uniformBoundsScale, const std::string& childBlendList,
               const std::string& bendJointList);
    SkinBinder(const SkinBinder&) = delete;
    SkinBinder& operator=(const SkinBinder&) = delete;

    // ---- set-up and pipeline (SkinBinder.cpp) ----
    SkinBinder& Run(bool cullOutsideBones, bool cullOutsideBonesDeep, bool dropZeroLengthBones,
                    SkinningProgress* progressHolder, SkinBinder* copyFrom, bool copyBoneVolumes,
                    bool copyPairBlends, float blendRadiusA, float blendRadiusB,
                    bool copyWeightFalloffRules, bool copyFalloffRules, bool copyEnableRules,
                    bool copyOrientationRules, bool copyPaintRules);
    SkinBinder& UseUniformBounds(float multiplier);
    void ThrowIfStarted() const;
    SkinBinder& SetProgress(double value);
    std::string ToString() const;
    void PrepareMeshJobs(bool firstPass);
    template <class T>
    static std::vector<T> ConcatLists(const std::vector<T>& first, const std::vector<T>& second) {
        std::vector<T> joined = first;
        joined.insert(joined.end(), second.begin(), second.end());
        return joined;
    }
    static bool IsNameListed(const NameList& names, const std::string& name);
    static engine::Ref<engine::GameObject> FindDescendant(const engine::Ref<engine::Transform>& t,
                                                          const std::string& lowerName);
    static engine::Ref<engine::GameObject> CreateAttachedObject(
        const std::string& name, const engine::Ref<engine::Transform>& source);

    // ---- rules (SkinBinderRules.cpp) ----
    SkinBinder& AddPairBlend(const std::string& name, bool contains, const OptionalName& partner,
                             float radiusA, float radiusB);
    SkinBinder& AddPairFalloff(const std::string& name, const OptionalName& partner, bool contains,
                               float value);
    SkinBinder& AddBoneOrientation(const std::string& name, const OptionalName& partner,
                                   bool contains, float angle, const engine::Vector3& axis);
    SkinBinder& AddBoneOrientationSideways(const std::string& name, const OptionalName& partner,
                                           bool contains, float angle);
    SkinBinder& AddPaintVolumes(const std::string& nodeName,
                                const engine::Ref<engine::GameObject>& holder, bool priority,
                                bool destroyHolder, bool contains, const NameList& meshNames);
    SkinBinder& AddDefaultRules(bool childBlendsNeedMutualParent, bool bendJointsNeedMutualParent,
                                float falloffValue, float sidewaysAngle, float mutualRadiusA,
                                float mutualRadiusB, float childRadiusA, float childRadiusB,
                                float jointRadiusA, float jointRadiusB, float jointChildRadiusA,
                                float jointChildRadiusB);
    // Radius A and B of the pair blend rule added last for the two names; -1, -1 for none.
    std::pair<float, float> FindPairBlend(const std::string& a, const std::string& b) const;
    // Length and power of the weight falloff rule added last; -1, -1 for none.
    std::pair<float, float> FindPairFalloff(const std::string& a, const std::string& b) const;
    void ApplyBoneEnableRules();
    void ApplyPairRulesToBones();

    // ---- bones (SkinBinderBones.cpp) ----
    void BuildBones();
    void DisableBonesOutsideMesh(const RigNode& node, bool stopAtInsideNode);
    static int CountRayCrossings(const engine::Vector3& origin, const engine::Vector3& direction,
                                 const MeshJob& job);
    // The six planes around all jobs' points, normals pointing inwards.
    BoundPlanes BoundPlanesOfJobs() const;
    void GrowBoneVolumes(const SkinBinder* copyFrom, bool copyBoneVolumes);

    // ---- influences (SkinBinderInfluences.cpp) ----
    void ApplyPaint();
    void ApplyForcedInfluences();
    bool CheckReachA(int node, const MeshPoint& p) const;
    bool CheckReachB(int node, const MeshPoint& p) const;
    void AssignInfluences();
    // The flood fill: guarded passes, then open passes, each a new stamp per job, until a
    // pass changes nothing. Returns the empty points the last pass counted.
    int FloodFill(int& stamp);
    // The reduce passes and smoothing iterations that leave every point one node.
    void Smooth(int& stamp);
    // The nearest rig node to a position; ties go to the lower index.
    int NearestNode(const engine::Vector3& position) const;
    // Cuts a point of two or more nodes down to one: the two nearest, then their bisector.
    void ReducePoint(MeshPoint& point) const;

    // ---- weights (SkinBinderWeights.cpp) ----
    void ComputeWeights();
    void BuildBoneWeights();
    // Writes weights, bind poses, bones and bounds into the renderers. False, changing
    // nothing, before Run has completed or once applied; the caller reports a refusal.
    bool Apply();
    // Per node: the largest difference between the depths of its primary points along the
    // node's direction (kept as a minimum and maximum per node).
    static std::vector<float> DepthSpreads(const std::vector<MeshJob>& jobs,
                                           const std::vector<engine::Vector3>& boneDirection,
                                           int nodeCount);
    // Carries every source point's reach to its neighbours, sweep after sweep, until no
    // point changes. Sources have stamp 0, unreached points int max.
    static void SpreadReach(std::vector<MeshJob>& jobs);
    // The depth of a position along a unit direction, as the weights measure it.
    static float DepthAlong(const engine::Vector3& position, const engine::Quaternion& lookInverse);
    // Distance of p from the line through origin along the unit direction.
    static float AxisDistance(const engine::Vector3& p, const engine::Vector3& origin,
                              const engine::Vector3& direction);

    // ---- state, in the order of the records ----
    std::vector<std::string> mutualBlendNames;
    std::vector<std::string> childBlendNames;
    std::vector<std::string> bendJointNames;
    bool orientationAxesAsGiven = true;
    std::vector<engine::Ref<engine::Transform>> rigTransforms;
    std::vector<RigNode> nodes;
    engine::Vector3 rigForward, rigRight, rigUp;
    std::vector<MeshJob> jobs;
    std::vector<std::string> falloffNames;
    std::vector<OptionalName> falloffPartners;
    std::vector<float> falloffValues;
    std::vector<std::string> blendNames;
    std::vector<OptionalName> blendPartners;
    std::vector<float> blendRadiiA;
    std::vector<float> blendRadiiB;
    std::vector<std::string> enableNames;
    std::vector<OptionalName> enableTails;
    std::vector<bool> enableValues;
    std::vector<std::string> orientationNames;
    std::vector<OptionalName> orientationPartners;
    std::vector<engine::Vector3> orientationAxes;
    std::vector<float> orientationAngles;
    std::vector<WeightFalloffRule> weightFalloffRules;
    std::vector<WeightPaint1> paintVolumes;
    std::vector<WeightPaint2> paintPoints;
    std::vector<Bone> bones;
    float defaultBlendRadiusA = 0.0f;
    float defaultBlendRadiusB = 0.0f;
    engine::Ref<engine::GameObject> model;
    engine::Vector3 boundsScale = engine::Vector3::one();
    float uniformBoundsMultiplier = 1.0f;
    engine::Quaternion rigRotation;
    bool started = false;
    bool completed = false;
    bool applying = false;
    bool finished = false;
    SkinningProgress* progress = nullptr;
    std::string modelName;
    std::string rigName;
    int vertexCount = 0;
    int triangleCount = 0;
    int meshJobCount = 0;
    int childLinkCount = 0;
    int leafNodeCount = 0;

private:
    // Indices of the nodes whose names match (ordinal, lower case; contains or equals).
    std::vector<int> MatchNodes(const std::string& name, bool contains, int except = -1) const;
    int SmoothingPass(std::vector<SmoothingState>& states, int& stamp);
};

}  // namespace blockbox
