/*
 * Works out a creature's place afresh each frame from a running clock and its slot, so no position
 * carries over. Renderers are switched only when the gallery becomes or stops being the active
 * scene, and the walk goes on while they are hidden.
 */
#include "game/voxel/maker/CreatureWalker.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

float CreatureWalker::RadiusOf(int slot) {
    // Radii repeat every three slots: slots 1, 2, 3 and 4 give 1.6, 2.7, 3.8 and 1.6.
    return 1.6f + static_cast<float>((slot - 1) % 3) * 1.1f;
}

float CreatureWalker::PhaseOf(int slot) {
    return static_cast<float>(slot) * 2.4f;
}

void CreatureWalker::Update() {
    if (!creature || !creature->isSkinned()) {
        return;
    }
    const bool show = SceneManager::GetActiveScene().name == MakerNames::gallerySceneName;
    if (show != shown_) {
        shown_ = show;
        for (const Ref<SkinnedMeshRenderer>& renderer :
             GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
            renderer->SetEnabled(show);
        }
    }
    clock_ += Time::deltaTime();
    const int slot = creature->slot;
    const float radius = RadiusOf(slot);
    // Odd slots walk the other way round, so neighbours pass each other.
    const float direction = slot % 2 == 0 ? 1.0f : -1.0f;
    // Dividing by the radius turns metres a second into radians a second, so wide and narrow
    // circles are walked equally fast.
    const float angle = PhaseOf(slot) + direction * clock_ * speed / radius;
    const Vector3 offset(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius);
    // The derivative of the offset by time, without its length: the creature faces along its path.
    const Vector3 heading(std::cos(angle) * direction, 0.0f, -std::sin(angle) * direction);
    transform()->SetPosition(centre + offset);
    transform()->SetRotation(Quaternion::LookRotation(heading));
}

}  // namespace blockbox
