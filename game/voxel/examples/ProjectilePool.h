#pragma once
// A fixed set of pooled shots: the first pool in a scene is the one in use; Spawn launches
// the first shot whose object is idle, and drops the shot when every one is in flight.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace blockbox {

template <class Shot>
class ProjectilePool : public engine::Behaviour {
public:
    static constexpr int poolSize = 50;

    // The pool in use; a destroyed one reads as null.
    static inline engine::Ref<ProjectilePool> Instance;

    void Start() override {
        if (!Instance) {
            Instance = engine::Ref<ProjectilePool>(this);
        } else {
            engine::Object::Destroy(gameObject());
        }
        for (int i = 0; i < poolSize; ++i) {
            engine::Ref<engine::GameObject> object = engine::Instantiate(projectilePrefab);
            engine::Ref<Shot> shot = object->template GetComponent<Shot>();
            object->transform()->SetParent(transform(), false);
            object->SetActive(false);
            projectiles.push_back(shot);
        }
    }

    // False when no shot was idle.
    bool Spawn(const engine::Ref<engine::Behaviour>& owner, const engine::Vector3& position,
               const engine::Vector3& velocity, float lifetime) {
        for (const engine::Ref<Shot>& shot : projectiles) {
            if (shot && !shot->gameObject()->activeSelf()) {
                shot->Init(owner, position, velocity, lifetime);
                return true;
            }
        }
        return false;
    }

    engine::Ref<engine::Prefab> projectilePrefab;
    std::vector<engine::Ref<Shot>> projectiles;
};

}  // namespace blockbox
