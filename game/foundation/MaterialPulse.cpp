/*
 * Writes a time-driven glow value into the material of the object's own renderer every frame.
 */
#include "game/foundation/MaterialPulse.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

using namespace engine;

// Time 0.5 gives 2.0 on the way up, time 1.0 gives 5 - 4 = 1.0 on the way down.
float MaterialPulse::PulseAt(float time) {
    return Mathf::PingPong(time * 4.0f, 2.5f);
}

void MaterialPulse::Update() {
    GetComponent<Renderer>()->material()->SetFloat(FoundationMediaNames::pulseProperty,
                                                   PulseAt(Time::time()));
}

}  // namespace blockbox
