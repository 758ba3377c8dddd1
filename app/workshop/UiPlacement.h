#pragma once
// UI objects of the workshop's screens placed in canvas units from the bottom left.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace blockbox {

// A child of `parent` with a rectangle of `size` centred at `centre`.
engine::Ref<engine::GameObject> PlaceUi(const engine::Ref<engine::Transform>& parent,
                                        const std::string& name, engine::Vector2 centre,
                                        engine::Vector2 size);

}  // namespace blockbox
