#pragma once
// Clips the graphics below it to the rectangle of its object's graphic. The clip is
// the rectangle, not the graphic's shape; showMaskGraphic hides the graphic itself.
#include "engine/core/Component.h"

namespace engine {

class Mask final : public Component {
public:
    void OnAttached() override;
    bool showMaskGraphic = true;
};

}  // namespace engine
