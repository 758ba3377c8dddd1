// The six environment presets: the table, what Apply changes in the scene, the current
// preset read from the display, and the numbered buttons that apply them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/NumberedButton.h"

namespace {

using namespace engine;
using blockbox::EnvironmentPreset;
using F = blockbox::FoundationNames;

// One row of expected results, read back after Apply. The braces in kPresets fill the fields by
// position, so a new or moved field means reordering all six rows.
struct Expected {
    float alpha;
    int global;
    Color light;
    float intensity;
    float shadowStrength;
    LightShadows shadows;
    bool emission;
};

// The preset table.
const Expected kPresets[6] = {
    {0.65f, 0, {0.61f, 1, 0.71f}, 1.2f, 1, LightShadows::None, false},
    {0.65f, 0, {1, 0.51f, 0.92f}, 1, 1, LightShadows::Hard, false},
    {0.65f, 0, {0.21f, 0.4f, 1}, 1, 1, LightShadows::None, false},
    {1, 1, {0.61f, 1, 0.71f}, 1.2f, 0.23f, LightShadows::None, false},
    {0.08f, 2, {0.192f, 0.192f, 0.192f}, 3, 1, LightShadows::None, false},
    {0.65f, 0, {0.1686f, 0.3098f, 0.2039f}, 0.3f, 1, LightShadows::None, true},
};

// Builds a scene with one tagged object for each thing Apply touches, plus a holder with six
// numbered buttons. The component under test goes on last, so whatever it looks up on being added
// is already there.
class EnvironmentPresetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        // Instance is static and can outlast one test. Clearing it lets this fixture's component
        // take the place, which the last test relies on.
        EnvironmentPreset::Instance = nullptr;
        Ref<GameObject> tint = GameObject::Create("Tint");
        tint->tag = F::presetTintTag;
        tint->AddComponent<MeshRenderer>()->SetSharedMaterials(
            {New<Material>(Shader::Find("Unlit/Transparent"))});
        Ref<GameObject> lightObject = GameObject::Create("Light");
        lightObject->tag = F::presetLightTag;
        light = lightObject->AddComponent<Light>();
        Ref<GameObject> rain = GameObject::Create("Rain");
        rain->tag = F::presetParticleTag;
        particles = rain->AddComponent<ParticleSystem>();
        // The system must not start by itself, so that the drops counted in the rain test come
        // from Emit.
        particles->playOnAwake = false;
        Ref<GameObject> displayObject = GameObject::Create("Display");
        displayObject->tag = F::presetDisplayTag;
        display = displayObject->AddComponent<GUITexture>();
        hidden = GameObject::Create("Hidden");
        hidden->tag = F::presetHiddenTag;

        Ref<GameObject> holder = GameObject::Create("Presets");
        // The children are added in number order, so GetChild(i) on the holder is the button of
        // preset i.
        for (int i = 0; i < 6; ++i) {
            Ref<GameObject> child = GameObject::Create("NB" + std::to_string(i));
            child->transformPtr()->SetParent(holder->transform(), false);
            child->AddComponent<GUITexture>();
            auto button = child->AddComponent<blockbox::NumberedButton>();
            // Every button gets two textures of its own, so comparing references tells selected
            // from unselected, and one button from another.
            button->selectedTexture = New<Texture2D>(2, 2);
            button->unselectedTexture = New<Texture2D>(2, 2);
        }
        preset = holder->AddComponent<EnvironmentPreset>();
        for (int i = 0; i < 6; ++i) {
            auto icon = New<Texture2D>(2, 2);
            // Six separate, differently named icons keep the presets distinguishable when the
            // current one is read back from the display.
            icon->name = "Icon" + std::to_string(i);
            preset->icons[static_cast<std::size_t>(i)] = icon;
        }
    }
    void TearDown() override { Player::ResetWorld(); }

    Color Tint() const {
        return GameObject::Find("Tint")->GetComponent<MeshRenderer>()->material()->GetColor(
            F::presetTintProperty);
    }

    Ref<EnvironmentPreset> preset;
    Ref<Light> light;
    Ref<ParticleSystem> particles;
    Ref<GUITexture> display;
    Ref<GameObject> hidden;
};

TEST_F(EnvironmentPresetTest, EveryPresetSetsItsRowOfTheTable) {
    // The rows run one after another on the same scene, so each must also undo the row before it.
    // Row 1 sets hard shadows that row 2 has to remove, and row 4 leaves the global at 2, which
    // row 5 must bring back to 0.
    for (int i = 0; i < 6; ++i) {
        preset->Apply(i);
        const Expected& e = kPresets[i];
        EXPECT_EQ(Tint(), Color(0, 0, 0, e.alpha)) << i;
        EXPECT_EQ(Shader::GetGlobalInt(F::presetGlobalProperty), e.global) << i;
        EXPECT_EQ(light->color, Color(e.light.r, e.light.g, e.light.b, 1)) << i;
        EXPECT_FLOAT_EQ(light->intensity, e.intensity) << i;
        EXPECT_FLOAT_EQ(light->shadowStrength, e.shadowStrength) << i;
        EXPECT_EQ(light->shadows, e.shadows) << i;
        EXPECT_EQ(particles->emission.enabled, e.emission) << i;
        EXPECT_EQ(preset->CurrentPreset(), i);
        // The first pass shows that Apply switches this object off, the later ones that no preset
        // switches it on again.
        EXPECT_FALSE(hidden->activeSelf());
    }
}

TEST_F(EnvironmentPresetTest, TheChosenButtonShowsSelectedAndTheOthersNot) {
    preset->Apply(2);
    const auto& holder = *preset->transform();
    for (int i = 0; i < 6; ++i) {
        auto child = holder.GetChild(i);
        auto button = child->GetComponent<blockbox::NumberedButton>();
        EXPECT_EQ(child->GetComponent<GUITexture>()->texture,
                  i == 2 ? button->selectedTexture : button->unselectedTexture)
            << i;
    }
    EXPECT_EQ(preset->CurrentPreset(), 2);
}

TEST_F(EnvironmentPresetTest, RainKeepsItsDropsUntilAnotherPresetClearsThem) {
    preset->Apply(5);
    // No frame is stepped in this test, so drops cannot age away: the count changes only through
    // Emit and Apply.
    particles->Emit(10);
    preset->Apply(5);
    EXPECT_EQ(particles->particleCount(), 10);
    preset->Apply(0);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->emission.enabled);
}

TEST_F(EnvironmentPresetTest, ANumberOutsideTheTableChangesNothing) {
    preset->Apply(1);
    // Valid numbers are 0 to 5. Preset 1 is the starting point because it alone has hard shadows,
    // so a light overwritten by the call would show.
    preset->Apply(7);
    EXPECT_EQ(preset->CurrentPreset(), 1);
    EXPECT_EQ(light->shadows, LightShadows::Hard);
    // A display showing no icon reads as the last preset.
    display->texture = nullptr;
    // The light still carries preset 1's settings here, so the answer of 5 comes from the display
    // and not from the scene.
    EXPECT_EQ(preset->CurrentPreset(), 5);
}

TEST_F(EnvironmentPresetTest, ASecondPresetComponentLeavesTheInstance) {
    auto second = GameObject::Create("Second")->AddComponent<EnvironmentPreset>();
    EXPECT_EQ(EnvironmentPreset::Instance, preset);
    (void)second;
}

}  // namespace
