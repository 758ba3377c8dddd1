/*
 * Moves each invader by itself but reads direction, speed and bound from the shared grid, so one
 * invader reaching the edge turns them all. Its shots come from the projectile pool, which must
 * exist by then.
 */
#include "game/voxel/examples/Invader.h"

#include "engine/core/Engine.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/voxel/examples/InvaderGrid.h"
#include "game/voxel/examples/InvaderProjectilePool.h"

namespace blockbox {

using namespace engine;

void Invader::Update() {
    Ref<Transform> t = transform();
    t->Translate(Vector3(grid->direction * grid->speed * Time::deltaTime(), 0, 0), Space::World);
    const float x = t->position().x;
    if (x >= grid->bound || x <= -grid->bound) {
        grid->Reverse(x);
    }
    // 340 degrees is the same as -20, so the lean mirrors with the direction; it closes by at most
    // 3 degrees per update.
    const Quaternion lean = Quaternion::Euler(0, grid->direction < 0 ? 20.0f : 340.0f, 0);
    t->SetLocalRotation(Quaternion::RotateTowards(t->localRotation(), lean, 3.0f));
    if (Random::Range(0, 1000) == 0) {
        InvaderProjectilePool::Instance->Spawn(
            Ref<Behaviour>(this), t->position() + Vector3(0, -0.5f, 0), Vector3(0, -0.1f, 0), 3.0f);
    }
}

}  // namespace blockbox
