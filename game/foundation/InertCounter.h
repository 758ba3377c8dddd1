#pragma once
// A scene marker carrying one number, cleared at start.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace blockbox {

class InertCounter : public engine::Behaviour {
public:
    void Start() override { value = 0; }

    std::int32_t value = 0;
};

}  // namespace blockbox
