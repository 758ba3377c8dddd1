/*
 * Registers and looks up the named states shared between controls and a source.
 */
#include "game/figures/InputSource.h"

#include "engine/core/Debug.h"
#include "game/figures/FigureNames.h"

namespace blockbox {

// The state must not be null: its name is read at once and copied as the map key, so a later
// rename does not move the entry.
void InputSource::AddAxis(const std::shared_ptr<InputAxisState>& state) {
    if (HasAxis(state->name)) {
        engine::Debug::LogError(FigureNames::duplicateAxisPrefix + state->name +
                                FigureNames::duplicateSuffix);
        return;
    }
    axes[state->name] = state;
}

void InputSource::AddButton(const std::shared_ptr<InputButtonState>& state) {
    if (HasButton(state->name)) {
        engine::Debug::LogError(FigureNames::duplicateButtonPrefix + state->name +
                                FigureNames::duplicateSuffix);
        return;
    }
    buttons[state->name] = state;
}

std::shared_ptr<InputAxisState> InputSource::FindAxis(const std::string& name) const {
    // Unlike indexing the map, find adds no entry for an unknown name.
    auto it = axes.find(name);
    return it == axes.end() ? nullptr : it->second;
}

}  // namespace blockbox
