/*
 * Sets up a binder and drives its run. Construction already changes the scene: it moves the rig
 * under the model, captures the rig's transforms as nodes, and turns the chosen meshes into jobs
 * with skinned renderers, their geometry baked at that moment. Rules may be added until Run gets
 * past its checks and sets started; from then on ThrowIfStarted refuses them. The stages of Run
 * hand their results on through the shared jobs, bones and rule lists, so their order is part of
 * the result.
 */
#include "game/skinning/SkinBinder.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/NullReferenceException.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace blockbox {

using namespace engine;

int SkinBinder::conversionMode = 0;
const Vector3 SkinBinder::probeDirections[6] = {Vector3::up(),      Vector3::down(),
                                                Vector3::left(),    Vector3::right(),
                                                Vector3::forward(), Vector3::back()};

namespace {

// Keeps empty parts and does not trim: "a,,b" gives three parts with an empty one in the middle.
// For the last part comma is npos, and substr cuts the oversized length at the end of the text.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// The transform and its active descendants, depth first, children in order.
void CollectActive(Transform* transform, std::vector<Ref<Transform>>& out) {
    for (Transform* child : transform->children()) {
        if (child->gameObjectPtr()->activeSelf()) {
            out.emplace_back(child);
            CollectActive(child, out);
        }
    }
}

// Copied rules go in front of the binder's own, so a lookup that takes the rule added last, as
// FindPairBlend is declared to do, still prefers the own rule.
template <class T>
void PrependTo(std::vector<T>& own, const std::vector<T>& copied) {
    own = SkinBinder::ConcatLists(copied, own);
}

}  // namespace

SkinBinder::SkinBinder(const Ref<GameObject>& modelObject, const Ref<GameObject>& rig,
                       const OptionalName& rootBoneName, const NameList& meshNameFilter,
                       bool ignoreRigRotation, bool axesAsGiven, const std::string& mutualBlendList,
                       float defaultRulesValue, float uniformBoundsScale,
                       const std::string& childBlendList, const std::string& bendJointList) {
    if (!modelObject || !rig) {
        throw NullReferenceException("SkinBinder needs a model and a rig");
    }
    boundsScale = Vector3::one();
    uniformBoundsMultiplier = 1.0f;

    modelName = modelObject->name;
    rigName = rig->name;
    model = modelObject;
    orientationAxesAsGiven = axesAsGiven;
    mutualBlendNames = SplitAtCommas(mutualBlendList);
    childBlendNames = SplitAtCommas(childBlendList);
    bendJointNames = SplitAtCommas(bendJointList);

    const Ref<Transform> rigTransform = rig->transform();
    rigTransform->SetParent(model->transform(), true);
    const Quaternion rigWorldRotation = rigTransform->rotation();
    rigForward = rigWorldRotation * Vector3::forward();
    rigRight = rigWorldRotation * Vector3::right();
    rigUp = rigWorldRotation * Vector3::up();

    Ref<Transform> root = rigTransform;
    // Without a name the rig's own transform is the root. A given name is looked up below the rig
    // only, and an empty one picks the rig's first child.
    if (rootBoneName) {
        Ref<GameObject> found = FindDescendant(rigTransform, LowerCase(*rootBoneName));
        if (!found) {
            throw NullReferenceException("SkinBinder: the rig has no root bone named '" +
                                         *rootBoneName + "'");
        }
        root = found->transform();
    }
    // CollectActive adds descendants only, so the root goes in by hand, active or not. That makes
    // it entry 0, which rigRotation below and the culling in Run take as the root.
    rigTransforms.push_back(root);
    CollectActive(root.get(), rigTransforms);

    // A root at the rig's own position gives no direction to look along, which is the case
    // whenever no root bone is named. Otherwise the rotation looks from the rig towards the root,
    // with the rig's forward as the up hint.
    if (rigTransforms.front()->position() == rigTransform->position() || ignoreRigRotation) {
        rigRotation = Quaternion::identity();
    } else {
        rigRotation = Quaternion::LookRotation(
            (rigTransforms.front()->position() - rigTransform->position()).normalized(),
            rigForward);
    }

    nodes.reserve(rigTransforms.size());
    for (const Ref<Transform>& t : rigTransforms) {
        nodes.emplace_back(t);
    }
    // Link stores pointers to elements of nodes, so it runs only once all of them exist. Adding or
    // removing nodes later would leave parent and children dangling.
    for (RigNode& node : nodes) {
        node.Link(nodes);
    }

    const bool inPlace = conversionMode == 1 || (conversionMode == 2 && !Application::isEditor());
    std::vector<MeshJob> collected;
    const auto filters = model->GetComponentsInChildren<MeshFilter>();
    // One mesh filter anywhere in the model is enough to choose this branch: skinned renderers
    // already there get no job, even if the name filter turns down every mesh filter.
    if (!filters.empty()) {
        for (const Ref<MeshFilter>& filter : filters) {
            GameObject* holder = filter->gameObjectPtr();
            if (!IsNameListed(meshNameFilter, holder->name)) {
                continue;
            }
            if (!filter->sharedMesh()) {
                throw NullReferenceException("SkinBinder: the mesh filter of '" + holder->name +
                                             "' holds no mesh");
            }
            Ref<GameObject> target =
                inPlace ? Ref<GameObject>(holder)
                        : CreateAttachedObject(kAttachedObjectName, holder->transform());
            auto skinned = target->AddComponent<SkinnedMeshRenderer>();
            skinned->SetSharedMesh(filter->sharedMesh());
            // The materials are taken over before the old renderer goes. In place, renderer and
            // filter are destroyed; otherwise the renderer is only disabled, so that the mesh is
            // not drawn twice, and the filter stays.
            if (auto renderer = holder->GetComponent<MeshRenderer>()) {
                skinned->SetSharedMaterials(renderer->sharedMaterials());
                if (inPlace) {
                    DestroyImmediate(renderer);
                    DestroyImmediate(filter);
                } else {
                    renderer->SetEnabled(false);
                }
            } else if (inPlace) {
                DestroyImmediate(filter);
            }
            MeshJob job;
            job.name = holder->name;
            job.skinnedMeshRenderer = skinned;
            collected.push_back(std::move(job));
        }
    } else {
        const auto renderers = model->GetComponentsInChildren<SkinnedMeshRenderer>();
        if (renderers.empty()) {
            throw std::runtime_error("SkinBinder: the model '" + modelName +
                                     "' has no mesh to skin");
        }
        for (const Ref<SkinnedMeshRenderer>& renderer : renderers) {
            if (!IsNameListed(meshNameFilter, renderer->gameObjectPtr()->name)) {
                continue;
            }
            if (!renderer->sharedMesh()) {
                throw NullReferenceException("SkinBinder: the skinned renderer of '" +
                                             renderer->gameObjectPtr()->name + "' has no mesh");
            }
            MeshJob job;
            job.name = renderer->gameObjectPtr()->name;
            job.skinnedMeshRenderer = renderer;
            collected.push_back(std::move(job));
        }
    }
    jobs = std::move(collected);
    PrepareMeshJobs(true);

    // A negative value means no default rules, while 0 still adds them.
    if (defaultRulesValue >= 0.0f) {
        AddDefaultRules(true, true, defaultRulesValue, -15.0f, 0.65f, 0.65f, 0.5f, 0.375f, 0.65f,
                        0.65f, 0.75f, 0.75f);
    }
    if (uniformBoundsScale > 0.0f) {
        UseUniformBounds(uniformBoundsScale);
    }
}

SkinBinder& SkinBinder::UseUniformBounds(float multiplier) {
    ThrowIfStarted();
    boundsScale = Vector3::zero();
    uniformBoundsMultiplier = multiplier;
    return *this;
}

void SkinBinder::ThrowIfStarted() const {
    if (started) {
        throw std::logic_error("SkinBinder: rules and settings cannot change once Run has started");
    }
}

SkinBinder& SkinBinder::SetProgress(double value) {
    if (progress) {
        progress->value.store(value);
    }
    return *this;
}

std::string SkinBinder::ToString() const {
    auto word = [](bool flag) { return flag ? std::string("yes") : std::string("no"); };
    return "SkinBinder(model " + modelName + ", rig " + rigName + ", " +
           std::to_string(meshJobCount) + " meshes, " + std::to_string(vertexCount) +
           " vertices, " + std::to_string(triangleCount) + " triangles, " +
           std::to_string(childLinkCount) + " child links, " + std::to_string(leafNodeCount) +
           " leaf nodes, completed " + word(completed) + ", finished " + word(finished) + ")";
}

// The constructor's first pass bakes the meshes and adds to the counts, so repeating it would
// count everything twice. The pass from Run has each job build its points and then measures their
// bounds.
void SkinBinder::PrepareMeshJobs(bool firstPass) {
    if (firstPass) {
        for (MeshJob& job : jobs) {
            const Ref<Mesh>& shared = job.skinnedMeshRenderer->sharedMesh();
            job.bakedMesh = New<Mesh>();
            job.bakedMesh->name = shared ? shared->name : std::string();
            job.skinnedMeshRenderer->BakeMesh(job.bakedMesh);
            // Taken before RecalculateNormals replaces them: bakedNormals holds the normals as
            // baked, job.normals the recalculated ones.
            job.bakedNormals = job.bakedMesh->normals();
            job.bakedMesh->RecalculateNormals();
            job.vertices = job.bakedMesh->vertices();
            job.normals = job.bakedMesh->normals();
            job.triangles = job.bakedMesh->triangles();
            const Transform* t = job.skinnedMeshRenderer->gameObjectPtr()->transformPtr();
            job.rendererRotation = t->rotation();
            job.rendererPosition = t->position();
            meshJobCount += 1;
            vertexCount += static_cast<int>(job.vertices.size());
            triangleCount += static_cast<int>(job.triangles.size()) / 3;
        }
        for (const RigNode& node : nodes) {
            if (node.childCount < 1) {
                leafNodeCount += 1;
            } else {
                childLinkCount += node.childCount;
            }
        }
        return;
    }
    // The jobs share 0.13 of the progress evenly, 0.065 each for two jobs, which fits between the
    // 0.02 Run sets before this pass and the 0.2 it sets after the bones.
    const double share = jobs.empty() ? 0.0 : 0.13 / static_cast<double>(jobs.size());
    for (MeshJob& job : jobs) {
        job.Init(static_cast<int>(nodes.size()), progress, share);
        const float big = 3.4028235e38f;
        job.min = Vector3(big, big, big);
        job.max = -job.min;
        for (const MeshPoint& point : job.points) {
            job.min = Vector3::Min(job.min, point.position);
            job.max = Vector3::Max(job.max, point.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (job.min[axis] >= job.max[axis]) {
                job.min[axis] -= Mathf::Epsilon;
                job.max[axis] += Mathf::Epsilon;
            }
        }
    }
}

// No list at all accepts every name, whereas a list without entries accepts none.
bool SkinBinder::IsNameListed(const NameList& names, const std::string& name) {
    if (!names) {
        return true;
    }
    const std::string lower = LowerCase(name);
    for (const std::string& entry : *names) {
        if (LowerCase(entry) == lower) {
            return true;
        }
    }
    return false;
}

// Tries all direct children before going deeper, then searches one child's subtree to its end
// before the next. With A/x/hips and B/hips below t, A coming first, the deeper A/x/hips is found,
// but a direct child hips beats both. lowerName must already be lower case, since only the child's
// name is converted. Inactive objects are searched too, and no match gives an empty reference.
Ref<GameObject> SkinBinder::FindDescendant(const Ref<Transform>& t, const std::string& lowerName) {
    for (Transform* child : t->children()) {
        if (lowerName.empty() || LowerCase(child->gameObjectPtr()->name) == lowerName) {
            return Ref<GameObject>(child->gameObjectPtr());
        }
    }
    for (Transform* child : t->children()) {
        if (child->childCount() > 0) {
            if (Ref<GameObject> found = FindDescendant(Ref<Transform>(child), lowerName)) {
                return found;
            }
        }
    }
    return {};
}

Ref<GameObject> SkinBinder::CreateAttachedObject(const std::string& name,
                                                 const Ref<Transform>& source) {
    Ref<GameObject> object = GameObject::Create(name);
    const Ref<Transform> t = object->transform();
    // Local position, rotation and scale mean the same only under the same parent, so the object
    // is first made a sibling of source, given its local values there, and only then moved below
    // it.
    t->SetParent(source->parent(), true);
    t->SetLocalPosition(source->localPosition());
    t->SetLocalRotation(source->localRotation());
    t->SetLocalScale(source->localScale());
    t->SetParent(source, true);
    return object;
}

SkinBinder& SkinBinder::Run(bool cullOutsideBones, bool cullOutsideBonesDeep,
                            bool dropZeroLengthBones, SkinningProgress* progressHolder,
                            SkinBinder* copyFrom, bool copyBoneVolumes, bool copyPairBlends,
                            float blendRadiusA, float blendRadiusB, bool copyWeightFalloffRules,
                            bool copyFalloffRules, bool copyEnableRules, bool copyOrientationRules,
                            bool copyPaintRules) {
    ThrowIfStarted();
    if (copyFrom && !copyFrom->completed) {
        throw std::logic_error("SkinBinder: rules can only be copied from a binder that has run");
    }
    // Bones need two distinct node positions: one node, or nodes all at one place, give no
    // bone length, no growth step and no direction.
    bool distinct = false;
    // Comparing with node 0 is enough: if no node lies apart from it, all share one position.
    for (std::size_t i = 1; i < nodes.size() && !distinct; ++i) {
        distinct = Vector3::Distance(nodes[i].position, nodes[0].position) > 0.0f;
    }
    if (!distinct) {
        throw std::runtime_error("SkinBinder: the rig '" + rigName +
                                 "' needs at least two nodes at different positions");
    }
    // Set only after the checks, so a refused call leaves the binder open to further rules and
    // another Run.
    started = true;
    progress = progressHolder;
    SetProgress(0.0);
    defaultBlendRadiusA = Mathf::Clamp(blendRadiusA, 0.0f, 9999.0f);
    defaultBlendRadiusB = Mathf::Clamp(blendRadiusB, 1e-5f, 9999.0f);

    // A falloff, blend, enable or orientation rule is spread over parallel lists that share an
    // index. The lists of one kind must be copied together, or names would pair with the wrong
    // values.
    if (copyFrom) {
        if (copyFalloffRules) {
            PrependTo(falloffNames, copyFrom->falloffNames);
            PrependTo(falloffPartners, copyFrom->falloffPartners);
            PrependTo(falloffValues, copyFrom->falloffValues);
        }
        if (copyPairBlends) {
            PrependTo(blendNames, copyFrom->blendNames);
            PrependTo(blendPartners, copyFrom->blendPartners);
            PrependTo(blendRadiiA, copyFrom->blendRadiiA);
            PrependTo(blendRadiiB, copyFrom->blendRadiiB);
        }
        if (copyWeightFalloffRules) {
            PrependTo(weightFalloffRules, copyFrom->weightFalloffRules);
        }
        if (copyEnableRules) {
            PrependTo(enableNames, copyFrom->enableNames);
            PrependTo(enableTails, copyFrom->enableTails);
            PrependTo(enableValues, copyFrom->enableValues);
        }
        if (copyOrientationRules) {
            PrependTo(orientationNames, copyFrom->orientationNames);
            PrependTo(orientationPartners, copyFrom->orientationPartners);
            PrependTo(orientationAxes, copyFrom->orientationAxes);
            PrependTo(orientationAngles, copyFrom->orientationAngles);
        }
        if (copyPaintRules) {
            PrependTo(paintVolumes, copyFrom->paintVolumes);
            PrependTo(paintPoints, copyFrom->paintPoints);
        }
    }

    SetProgress(0.02);
    PrepareMeshJobs(false);
    BuildBones();
    SetProgress(0.2);
    if (cullOutsideBones || cullOutsideBonesDeep) {
        DisableBonesOutsideMesh(nodes.front(), !cullOutsideBonesDeep);
    }
    bool anyActive = false;
    for (const Bone& bone : bones) {
        anyActive = anyActive || bone.active;
    }
    // If no bone is active after the culling, all are switched on again, so culling alone cannot
    // leave the binder without bones. This comes before the next steps, so that zero-length bones
    // can still be dropped.
    if (!anyActive) {
        for (Bone& bone : bones) {
            bone.active = true;
        }
    }
    if (dropZeroLengthBones) {
        for (Bone& bone : bones) {
            // hasTail is tested first, so tailTransform is read only for a bone with a tail; bones
            // without one keep their state.
            if (bone.hasTail && Vector3::Distance(bone.headTransform->position,
                                                  bone.tailTransform->position) == 0.0f) {
                bone.active = false;
            }
        }
    }
    SetProgress(0.25);
    // The enable rules come after culling and the zero-length test, so that they have the last
    // word on a bone before the volumes grow.
    ApplyBoneEnableRules();
    GrowBoneVolumes(copyFrom, copyBoneVolumes);
    ApplyPairRulesToBones();
    SetProgress(0.38);
    ApplyPaint();
    SetProgress(0.4);
    AssignInfluences();
    return *this;
}

}  // namespace blockbox
