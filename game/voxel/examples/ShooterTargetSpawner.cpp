/*
 * Start fills a pool of inactive targets parented to the spawner, Update waits out the start delay
 * and then asks for one launch per random interval, and Spawn reuses the first target in the pool
 * that is inactive.
 */
#include "game/voxel/examples/ShooterTargetSpawner.h"

#include "engine/core/Engine.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/voxel/examples/ShooterTarget.h"

namespace blockbox {

using namespace engine;

void ShooterTargetSpawner::Start() {
    if (!Instance) {
        Instance = Ref<ShooterTargetSpawner>(this);
    } else {
        Object::Destroy(gameObject());
        return;
    }
    for (int i = 0; i < poolSize; ++i) {
        Ref<GameObject> object = Instantiate(targetPrefab);
        object->transform()->SetParent(transform(), false);
        object->SetActive(false);
        targets.push_back(object->GetComponent<ShooterTarget>());
    }
}

void ShooterTargetSpawner::Update() {
    spawnTimer += Time::deltaTime();
    if (!hasStarted) {
        if (spawnTimer >= startDelay) {
            // The timer is not reset here and nextInterval is still 0, so the first launch comes
            // on the very next frame.
            hasStarted = true;
        }
        return;
    }
    if (spawnTimer >= nextInterval) {
        spawnTimer = 0.0f;
        nextInterval = Random::Range(minInterval, maxInterval);
        // The result is ignored: with every target out this launch is dropped and a full new
        // interval passes before the next.
        Spawn(Vector3(15, Random::Range(-3.0f, 3.0f), -4), Vector3(-15, 0, 0));
    }
}

bool ShooterTargetSpawner::Spawn(const Vector3& position, const Vector3& velocity) {
    for (const Ref<ShooterTarget>& target : targets) {
        if (target && !target->gameObject()->activeSelf()) {
            target->Init(position, velocity);
            return true;
        }
    }
    return false;
}

}  // namespace blockbox
