#pragma once
// A UI slider as a named axis: its value 0 to 1 becomes -1 to 1.
#include <string>

#include "engine/core/Behaviour.h"

namespace blockbox {

class SliderAxis : public engine::Behaviour {
public:
    void HandleValue(float value);

    std::string boundAxis;
};

}  // namespace blockbox
