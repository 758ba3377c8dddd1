#pragma once
// On a camera whose view is mirrored: turns inverted back-face culling on before it
// renders.
#include "engine/core/Behaviour.h"

namespace blockbox {

class InvertCullingOn : public engine::Behaviour {
public:
    void OnPreRender() override;
};

}  // namespace blockbox
