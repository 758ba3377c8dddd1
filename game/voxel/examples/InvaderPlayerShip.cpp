/*
 * Polls the input each frame to move the ship and launch pooled shots until Die sets isDead. Die
 * then schedules Restart by name, which works through the binding made in the constructor and
 * reloads the active scene, so no state is reset by hand.
 */
#include "game/voxel/examples/InvaderPlayerShip.h"

#include "engine/core/Engine.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/voxel/examples/ExampleNames.h"
#include "game/voxel/examples/InvaderProjectilePool.h"

namespace blockbox {

using namespace engine;

InvaderPlayerShip::InvaderPlayerShip() {
    DefineMethod(ExampleNames::restartMethod, [this] { Restart(); });
}

void InvaderPlayerShip::Update() {
    if (isDead) {
        return;
    }
    Ref<Transform> t = transform();
    const float axis = Input::GetAxis(ExampleNames::horizontalAxis);
    const float x = t->position().x;
    // Only the bound on the side of travel is tested, so a ship at or past one bound can still
    // move back.
    if (axis < 0 && x > -bound) {
        t->Translate(Vector3(-0.2f, 0, 0), Space::Self);
    } else if (axis > 0 && x < bound) {
        t->Translate(Vector3(0.2f, 0, 0), Space::Self);
    }
    if (Input::GetButton(ExampleNames::fireButton) && cooldown <= 0.0f) {
        cooldown = fireInterval;
        InvaderProjectilePool::Instance->Spawn(
            Ref<Behaviour>(this), t->position() + Vector3(0, 1, 0), Vector3(0, 0.3f, 0), 2.0f);
    }
    // The cooldown runs on below zero while no shot is fired, so the next press fires at once.
    cooldown -= Time::deltaTime();
}

void InvaderPlayerShip::Die() {
    isDead = true;
    Invoke(ExampleNames::restartMethod, restartDelay);
}

void InvaderPlayerShip::Restart() {
    // The example is its own scene here, so it starts that scene over.
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

}  // namespace blockbox
