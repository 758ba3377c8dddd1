/*
 * Polls the current environment preset in each LateUpdate and switches the two weather roots when
 * it differs from the last one shown.
 */
#include "game/figures/WeatherSwitch.h"

#include "game/foundation/EnvironmentPreset.h"

namespace blockbox {

void WeatherSwitch::Start() {
    ShowFor(EnvironmentPreset::Instance ? EnvironmentPreset::Instance->CurrentPreset() : 0);
}

void WeatherSwitch::LateUpdate() {
    if (EnvironmentPreset::Instance) {
        ShowFor(EnvironmentPreset::Instance->CurrentPreset());
    }
}

void WeatherSwitch::ShowFor(int preset) {
    // shown_ starts at -1, so the first call with preset 0 still gets through and hides both
    // roots.
    if (preset == shown_) {
        return;
    }
    shown_ = preset;
    if (rainRoot) {
        rainRoot->SetActive(preset == rainPreset);
    }
    if (snowRoot) {
        snowRoot->SetActive(preset == snowPreset);
    }
}

}  // namespace blockbox
