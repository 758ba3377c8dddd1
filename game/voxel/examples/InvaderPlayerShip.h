#pragma once
// The player's ship of the invaders example: slides left and right within its bound and
// fires upwards at a fixed interval; once hit the scene starts again after 3 s.
#include "engine/core/Behaviour.h"

namespace blockbox {

class InvaderPlayerShip : public engine::Behaviour {
public:
    static constexpr float restartDelay = 3.0f;

    InvaderPlayerShip();
    void Update() override;
    void Die();
    // Starts the example scene over.
    void Restart();

    float bound = 14.0f;
    float fireInterval = 0.5f;
    float cooldown = 0.0f;
    bool isDead = false;
};

}  // namespace blockbox
