#pragma once
// Switches the scene between six looks in one call: a tagged surface's tint, a hidden
// object, a global shader number, the preset's icon on a display (and the chosen one
// among the child buttons), a tagged light's colour, intensity and shadows, and a tagged
// particle system's emission. The display's texture is the record of the current preset.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

// One row of the preset table.
struct PresetLook {
    float tintAlpha;
    int globalValue;
    engine::Color lightColour;
    float intensity;
    float shadowStrength;
    bool hardShadows;
    bool particles;
};

class EnvironmentPreset : public engine::Behaviour {
public:
    static constexpr int presetCount = 6;
    static inline engine::Ref<EnvironmentPreset> Instance;

    // The look of preset 0 to 5.
    static const PresetLook& Look(int preset);

    void Awake() override;
    // Values outside 0 to 5 only look the objects up.
    virtual void Apply(int preset);
    // The first icon whose name is the display's texture name; 5 when none is.
    virtual int CurrentPreset();

    // ---- fields ----
    std::array<engine::Ref<engine::Texture>, presetCount> icons;
    engine::Ref<engine::GameObject> hiddenObject;
    engine::Ref<engine::GUITexture> display;
    engine::Ref<engine::GameObject> lightObject;
    engine::Ref<engine::GameObject> tintObject;
    engine::Ref<engine::GameObject> particleObject;

private:
    void LookUp();
};

}  // namespace blockbox
