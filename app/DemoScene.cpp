/*
 * Builds a small stage with a camera, a light and a ground slab, then adds objects whose
 * behaviours do the rest once the scene runs. One counts launches in PlayerPrefs, one stacks
 * coloured blocks over time in a coroutine, and one turns the tower. The builder and the spinner
 * share one object and the blocks are its children, so the growing stack turns as a whole.
 */
#include "app/DemoScene.h"

#include "app/SceneCamera.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace blockbox {
namespace {

using namespace engine;

// Counts how often the scene has started, across runs.
class LaunchCounter : public Behaviour {
public:
    void Start() override {
        // The default of 0 makes the first launch number 1.
        int launches = PlayerPrefs::GetInt(kDemoLaunchesKey, 0) + 1;
        PlayerPrefs::SetInt(kDemoLaunchesKey, launches);
        Debug::Log("Demo launch number " + std::to_string(launches));
    }
};

constexpr int kTowerColourCount = 6;
const Color kTowerColours[kTowerColourCount] = {
    Color(0.93f, 0.12f, 0.14f), Color(1.0f, 0.62f, 0.05f),  Color(0.99f, 0.85f, 0.10f),
    Color(0.20f, 0.72f, 0.29f), Color(0.10f, 0.55f, 0.90f), Color(0.58f, 0.30f, 0.78f),
};

void Paint(const Ref<GameObject>& object, const Color& colour) {
    if (auto renderer = object->GetComponent<MeshRenderer>()) {
        renderer->material()->SetColor(colour);
    }
}

// Stacks a block every few tenths of a second.
class TowerBuilder : public Behaviour {
public:
    int height = 6;
    void Start() override { StartCoroutine(Build()); }

private:
    Coroutine Build() {
        for (int level = 0; level < height; ++level) {
            // Waiting before each block puts the first one 0.2 seconds after the start; with
            // height 6 the tower takes about 1.2 seconds.
            co_yield WaitForSeconds(0.2f);
            Ref<GameObject> block = GameObject::CreatePrimitive(PrimitiveType::Cube);
            block->name = "Block" + std::to_string(level);
            block->transform()->SetParent(transform(), false);
            // In the tower's own space the centres lie at 0.5, 1.5 and so on, one unit apart, so
            // unit cubes touch without overlapping.
            block->transform()->SetLocalPosition(Vector3(0.0f, 0.5f + level, 0.0f));
            block->transform()->SetLocalEulerAngles(Vector3(0.0f, level * 15.0f, 0.0f));
            // The remainder starts the colours again on a taller tower: level 6 gets colour 0.
            Paint(block, kTowerColours[level % kTowerColourCount]);
        }
        Debug::Log("Demo tower finished");
    }
};

class Spinner : public Behaviour {
public:
    float degreesPerSecond = 45.0f;
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 1/60
        // second turns 0.75 degrees.
        transform()->Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f));
    }
};

void BuildStage() {
    SceneCamera::Add(Color(0.55f, 0.80f, 0.98f, 1.0f), 50.0f, Vector3(0.0f, 5.5f, -10.0f),
                     Vector3(0.0f, 2.5f, 0.0f));

    Ref<GameObject> sun = GameObject::Create("Sun");
    auto light = sun->AddComponent<Light>();
    light->intensity = 0.6f;
    sun->transform()->SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));

    Ref<GameObject> ground = GameObject::CreatePrimitive(PrimitiveType::Cube);
    ground->name = "Ground";
    ground->transform()->SetLocalScale(Vector3(9.0f, 0.2f, 9.0f));
    // Lowering the slab by half its 0.2 thickness puts its top at y = 0, where the lowest block
    // stands.
    ground->transform()->SetPosition(Vector3(0.0f, -0.1f, 0.0f));
    Paint(ground, Color(0.45f, 0.78f, 0.35f));
}

void BuildDemo() {
    BuildStage();
    GameObject::Create("LaunchCounter")->AddComponent<LaunchCounter>();
    Ref<GameObject> tower = GameObject::Create("Tower");
    tower->AddComponent<TowerBuilder>();
    tower->AddComponent<Spinner>();
}

}  // namespace

void RegisterDemoScene() {
    SceneManager::RegisterScene(kDemoSceneName, BuildDemo);
}

}  // namespace blockbox
