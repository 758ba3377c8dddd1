/*
 * Explodes at a steady pace while flying along its own forward axis. Start indexes the object's
 * audio sources by clip name, and the collision handler takes its sound from that index, so Start
 * has to run before the first hit.
 */
#include "game/voxel/examples/DemoExplodingProp.h"

#include "engine/core/Engine.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/voxel/engine/VoxelExploder.h"
#include "game/voxel/examples/ExampleNames.h"

namespace blockbox {

using namespace engine;

void DemoExplodingProp::Start() {
    for (const Ref<AudioSource>& source : gameObject()->GetComponents<AudioSource>()) {
        const std::string name = source->clip ? source->clip->name : std::string();
        // Sources without a clip share one key, so a second such source throws just as a repeated
        // clip name does.
        if (!sounds.emplace(name, source).second) {
            throw std::invalid_argument("two sounds named " + name);
        }
    }
}

void DemoExplodingProp::Update() {
    transform()->Translate(Vector3::forward() * flightSpeed * Time::deltaTime(), Space::Self);
    explodeTimer += Time::deltaTime();
    if (explodeTimer >= explodeEvery) {
        explodeTimer = 0.0f;
        GetComponent<VoxelExploder>()->ExplodeAtSelf();
    }
}

void DemoExplodingProp::OnCollisionEnter(const Collision& collision) {
    const std::string& root = collision.collider->transform()->root()->gameObject()->name;
    // The root's name is compared, so a collider nested deep inside the target counts as well.
    if ((root == ExampleNames::propTargetA || root == ExampleNames::propTargetB) && !hasHit) {
        hasHit = true;
        sounds.at(ExampleNames::propHitSound)->Play();
        GetComponent<Rigidbody>()->Sleep();
    }
}

}  // namespace blockbox
