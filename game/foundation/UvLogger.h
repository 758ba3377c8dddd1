#pragma once
// Logs the first four texture coordinates of its mesh at start, one line each (a
// development aid for checking atlas mappings).
#include "engine/core/Behaviour.h"

namespace blockbox {

class UvLogger : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace blockbox
