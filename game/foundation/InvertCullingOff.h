#pragma once
// On a camera with an ordinary view: turns inverted back-face culling off before it
// renders.
#include "engine/core/Behaviour.h"

namespace blockbox {

class InvertCullingOff : public engine::Behaviour {
public:
    void OnPreRender() override;
};

}  // namespace blockbox
