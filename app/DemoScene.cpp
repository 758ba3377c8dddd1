#include "app/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"

namespace blockbox {
namespace {

using namespace engine;

// Counts how often the scene has started, across runs.
class LaunchCounter : public Behaviour {
public:
    void Start() override {
        int launches = PlayerPrefs::GetInt(kDemoLaunchesKey, 0) + 1;
        PlayerPrefs::SetInt(kDemoLaunchesKey, launches);
        Debug::Log("Demo launch number " + std::to_string(launches));
    }
};

// Stacks a block every few tenths of a second.
class TowerBuilder : public Behaviour {
public:
    int height = 6;
    void Start() override { StartCoroutine(Build()); }

private:
    Coroutine Build() {
        for (int level = 0; level < height; ++level) {
            co_yield WaitForSeconds(0.2f);
            Ref<GameObject> block = GameObject::CreatePrimitive(PrimitiveType::Cube);
            block->name = "Block" + std::to_string(level);
            block->transform()->SetParent(transform(), false);
            block->transform()->SetLocalPosition(Vector3(0.0f, 0.5f + level, 0.0f));
            block->transform()->SetLocalEulerAngles(Vector3(0.0f, level * 15.0f, 0.0f));
        }
        Debug::Log("Demo tower finished");
    }
};

class Spinner : public Behaviour {
public:
    float degreesPerSecond = 45.0f;
    void Update() override {
        transform()->Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f));
    }
};

void BuildDemo() {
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
