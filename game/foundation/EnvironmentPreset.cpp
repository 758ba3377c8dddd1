/*
 * Applies one numbered look to the scene: surface tint, a global shader value, the display icon,
 * the button textures, the light and the particles. `Apply` first resolves scene objects through
 * `LookUp`, then takes the settings from a constant table indexed by preset. The chosen number is
 * not stored; `CurrentPreset` works it out from the icon on the display, so the icons need
 * distinct names.
 */
#include "game/foundation/EnvironmentPreset.h"

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/NumberedButton.h"

namespace blockbox {
namespace {

using engine::Color;
using N = FoundationNames;

// The row position is the preset number, so reordering rows changes what each number means. The
// integer is the global shader value: 1 for row 3, 2 for row 4 and 0 for the rest.
const std::array<PresetLook, EnvironmentPreset::presetCount> kLooks = {{
    {0.65f, 0, Color(0.61f, 1.0f, 0.71f), 1.2f, 1.0f, false, false},
    {0.65f, 0, Color(1.0f, 0.51f, 0.92f), 1.0f, 1.0f, true, false},
    {0.65f, 0, Color(0.21f, 0.4f, 1.0f), 1.0f, 1.0f, false, false},
    {1.0f, 1, Color(0.61f, 1.0f, 0.71f), 1.2f, 0.23f, false, false},
    {0.08f, 2, Color(0.192f, 0.192f, 0.192f), 3.0f, 1.0f, false, false},
    {0.65f, 0, Color(0.1686f, 0.3098f, 0.2039f), 0.3f, 1.0f, false, true},
}};

engine::Ref<engine::GameObject> Tagged(const char* tag) {
    return engine::GameObject::FindWithTag(tag);
}

}  // namespace

const PresetLook& EnvironmentPreset::Look(int preset) {
    // `at` throws for a number outside the table; a negative one wraps to a huge index and throws
    // too.
    return kLooks.at(static_cast<std::size_t>(preset));
}

void EnvironmentPreset::Awake() {
    if (!Instance) {
        Instance = engine::Ref<EnvironmentPreset>(this);
    }
}

void EnvironmentPreset::LookUp() {
    // Each reference is searched for only while it is null, so objects already assigned are kept
    // and ones missing earlier are tried again on the next `Apply`.
    if (!tintObject) {
        tintObject = Tagged(N::presetTintTag);
    }
    if (!hiddenObject) {
        hiddenObject = Tagged(N::presetHiddenTag);
        if (hiddenObject) {
            hiddenObject->SetActive(false);
        }
    }
    if (!display) {
        if (auto object = Tagged(N::presetDisplayTag)) {
            display = object->GetComponent<engine::GUITexture>();
        }
    }
    if (!lightObject) {
        lightObject = Tagged(N::presetLightTag);
    }
    if (!particleObject) {
        particleObject = Tagged(N::presetParticleTag);
        if (particleObject) {
            if (auto particles = particleObject->GetComponent<engine::ParticleSystem>()) {
                // Emission is switched off when the object is first found, so nothing is emitted
                // until a preset asks for it.
                particles->emission.enabled = false;
            }
        }
    }
}

void EnvironmentPreset::Apply(int preset) {
    LookUp();
    // Checked after `LookUp`, so an out-of-range number changes no look but still hides the hidden
    // object and stops emission on their first lookup.
    if (preset < 0 || preset >= presetCount) {
        return;
    }
    const PresetLook& look = Look(preset);
    auto renderer =
        tintObject ? tintObject->GetComponent<engine::Renderer>() : engine::Ref<engine::Renderer>();
    if (!renderer) {
        throw engine::NullReferenceException("EnvironmentPreset: no tinted surface");
    }
    renderer->material()->SetColor(N::presetTintProperty, Color(0.0f, 0.0f, 0.0f, look.tintAlpha));
    if (hiddenObject) {
        // Repeated on every call, in case the object was switched on after the lookup hid it.
        hiddenObject->SetActive(false);
    }
    engine::Shader::SetGlobalInt(N::presetGlobalProperty, look.globalValue);
    if (!display) {
        throw engine::NullReferenceException("EnvironmentPreset: no preset display");
    }
    display->texture = icons[static_cast<std::size_t>(preset)];
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    for (int i = 0; i < own.childCount(); ++i) {
        engine::GameObject& child = *own.GetChild(i)->gameObjectPtr();
        auto texture = child.GetComponent<engine::GUITexture>();
        auto button = child.GetComponent<NumberedButton>();
        // Children lacking either component are skipped. `i` is the child's position, so the
        // buttons must be the first children, in preset order, for the right one to look selected.
        if (texture && button) {
            texture->texture = i == preset ? button->selectedTexture : button->unselectedTexture;
        }
    }
    auto light =
        lightObject ? lightObject->GetComponent<engine::Light>() : engine::Ref<engine::Light>();
    if (!light) {
        throw engine::NullReferenceException("EnvironmentPreset: no preset light");
    }
    light->color = look.lightColour;
    light->intensity = look.intensity;
    light->shadowStrength = look.shadowStrength;
    light->shadows = look.hardShadows ? engine::LightShadows::Hard : engine::LightShadows::None;
    auto particles = particleObject ? particleObject->GetComponent<engine::ParticleSystem>()
                                    : engine::Ref<engine::ParticleSystem>();
    if (!particles) {
        throw engine::NullReferenceException("EnvironmentPreset: no preset particles");
    }
    particles->emission.enabled = look.particles;
    // Turning emission off leaves particles already in the air, so they are cleared. A system that
    // is already playing is not started again.
    if (!look.particles) {
        particles->Clear();
    } else if (!particles->isPlaying()) {
        particles->Play();
    }
}

int EnvironmentPreset::CurrentPreset() {
    const engine::Ref<engine::Texture> shown = display ? display->texture : nullptr;
    for (int i = 0; i < presetCount - 1; ++i) {
        const auto& icon = icons[static_cast<std::size_t>(i)];
        // Compared by name, so a different texture object with the same name still matches.
        if (shown && icon && shown->name == icon->name) {
            return i;
        }
    }
    // The last preset is the fallback and is never compared: it is also the answer when there is
    // no display, no texture or no matching name. `LookUp` is not called here, so an unassigned
    // display gives this result until `Apply` has run.
    return presetCount - 1;
}

}  // namespace blockbox
