/*
 * Builds a small stage with two models made in code, binds each to its rig at run time and
 * animates the rigs. Build makes a model, passes it to Bind, and hands the rig's transform to
 * SkinningShowcase only when Bind returned true. SkinningShowcase then rotates rig nodes each
 * frame and skips a rig it was not given. A failed bind therefore leaves its model standing still
 * with an error in the log, while the rest of the scene carries on.
 */
#include "app/skinning/SkinningScene.h"

#include <cmath>
#include <exception>
#include "app/SceneCamera.h"

#include "app/skinning/SkinningModels.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/skinning/SkinBinder.h"
#include "game/skinning/SkinWeightViewer.h"

namespace blockbox {

using namespace engine;

namespace {

const Color kSky(0.62f, 0.84f, 0.98f);
const Color kBoard(0.45f, 0.78f, 0.38f);

// Moves the bound rigs: the bar's middle joint bends, the creature's legs, tail and head
// swing as if it walked on the spot.
class SkinningShowcase : public Behaviour {
public:
    Ref<Transform> barMiddle;
    Ref<Transform> creatureRoot;

    void Update() override {
        time_ += Time::deltaTime();
        if (barMiddle) {
            barMiddle->SetLocalRotation(Quaternion::Euler(0, 0, 50.0f * std::sin(time_ * 1.7f)));
        }
        if (!creatureRoot) {
            return;
        }
        // Diagonal legs share a sign, which gives a trot: when the sine reaches 1, LegFL and LegBR
        // stand at +28 degrees while LegFR and LegBL stand at -28.
        const float swing = 28.0f * std::sin(time_ * 4.0f);
        Swing("LegFL", Vector3(swing, 0, 0));
        Swing("LegBR", Vector3(swing, 0, 0));
        Swing("LegFR", Vector3(-swing, 0, 0));
        Swing("LegBL", Vector3(-swing, 0, 0));
        Swing("Tail", Vector3(0, 35.0f * std::sin(time_ * 5.0f), 0));
        Swing("Head", Vector3(10.0f * std::sin(time_ * 2.0f), 0, 0));
    }

private:
    // Looks the node up by its lower-cased name on every call and ignores a name the rig lacks.
    // The rotation replaces the old one, so the swing does not build up from frame to frame.
    void Swing(const char* node, const Vector3& euler) {
        if (Ref<GameObject> found = SkinBinder::FindDescendant(creatureRoot, LowerCase(node))) {
            found->transform()->SetLocalRotation(Quaternion::Euler(euler));
        }
    }

    float time_ = 0.0f;
};

// Binds the model to its rig; false (with the reason in the log) when it cannot.
bool Bind(const SkinningModel& model, float defaultRules, const char* mutual,
          const char* childBlends, const char* bendJoints) {
    try {
        SkinBinder binder(model.model, model.rig, std::nullopt, std::nullopt, false, true, mutual,
                          defaultRules, 0.0f, childBlends, bendJoints);
        binder.Run(false, false, true, nullptr, nullptr, true, true, 0.25f, 0.25f, true, true, true,
                   true, true);
        // Binding can fail in two ways: Apply returns false, or a step throws. Both are logged and
        // end in false, so Build needs a single check.
        if (!binder.Apply()) {
            Debug::LogError("Skinning: " + binder.ToString() + " refused to apply");
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Skinning: cannot bind ") + model.model->name + ": " +
                        error.what());
        return false;
    }
}

void AddStage() {
    SceneCamera::Add(kSky, 40.0f, Vector3(0.0f, 2.6f, -6.4f), Vector3(0.0f, 0.95f, 0.0f));

    RenderSettings::ambientLight = Color(0.58f, 0.60f, 0.68f);
    Ref<GameObject> sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.75f;
    sun->transform()->SetEulerAngles(Vector3(45.0f, -30.0f, 0.0f));

    Ref<GameObject> board = GameObject::CreatePrimitive(PrimitiveType::Cube);
    board->name = "Board";
    board->transform()->SetLocalScale(Vector3(6.0f, 0.2f, 3.2f));
    // The board is 0.2 thick and centred at -0.1, which puts its top at y = 0, the height both
    // models stand on.
    board->transform()->SetPosition(Vector3(0.0f, -0.1f, 0.3f));
    if (auto renderer = board->GetComponent<MeshRenderer>()) {
        renderer->material()->SetColor(kBoard);
    }
}

}  // namespace

void SkinningScene::Build() {
    AddStage();
    auto material = New<Material>(Shader::Find("VertexColor"));

    // The bar without default rules: its border lies at the middle joint.
    SkinningModel bar = SkinningModels::MakeBar(Vector3(-2.0f, 0.0f, 0.0f), material);
    bar.model->name = barName;
    const bool barBound = Bind(bar, -1.0f, "", "", "");

    SkinningModel creature = SkinningModels::MakeVoxelCreature(Vector3(0.9f, 0.0f, 0.0f), material);
    creature.model->name = creatureName;
    const bool creatureBound =
        Bind(creature, 0.4f, SkinningModels::creatureMutualBlends,
             SkinningModels::creatureChildBlends, SkinningModels::creatureBendJoints);
    // Seen from the side, head to the left, turned a little towards the camera.
    creature.model->transform()->SetRotation(Quaternion::Euler(0.0f, -60.0f, 0.0f));
    auto viewer = creature.model->AddComponent<SkinWeightViewer>();
    viewer->markerSize = 0.8f;

    Ref<GameObject> director = GameObject::Create("SkinningShowcase");
    auto showcase = director->AddComponent<SkinningShowcase>();
    if (barBound) {
        // The search key must be lower case, so "Middle" is looked up as "middle". If the joint is
        // not found, barMiddle stays empty and Update leaves the bar alone.
        Ref<GameObject> middle = SkinBinder::FindDescendant(
            bar.rig->transform(), LowerCase(SkinningModels::barMiddleName));
        showcase->barMiddle = middle ? middle->transform() : Ref<Transform>();
    }
    if (creatureBound) {
        showcase->creatureRoot = creature.rig->transform();
    }
    // Logged only when both models bound, so the message vouches for the whole scene.
    if (barBound && creatureBound) {
        Debug::Log(boundMessage);
    }
}

void RegisterSkinningContent() {
    SceneManager::RegisterScene(SkinningScene::sceneName, SkinningScene::Build);
}

}  // namespace blockbox
