#pragma once
// The ways of drawing a sheet frame in the GUI pass, side by side: a frame at half and
// full size, the same frame cut out of a second sheet into its own texture, and two more
// frames drawn into fixed boxes, with and without trim.
#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/Sheet.h"

namespace blockbox {

class AtlasDrawDemo : public engine::Behaviour {
public:
    static constexpr const char* frameName = "hand4.png";
    static constexpr const char* secondSheetName = "Sheets/ToysTwin";
    static constexpr const char* boxedFrame = "spinner1.png";
    static constexpr const char* plainFrame = "spinner5.png";

    void Start() override;
    void OnGUI() override;

    SheetFramePtr frame;
    engine::Ref<engine::Texture2D> texture;
};

}  // namespace blockbox
