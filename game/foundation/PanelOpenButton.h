#pragma once
// Opens a panel prefab over the board: input waits, the button hides and stops taking
// taps until the opened panel calls Close.
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace blockbox {

class EditorState;

class PanelOpenButton : public engine::Behaviour {
public:
    // The opened copy's name.
    static constexpr const char* panelName = "OpenedPanel";

    void Start() override;
    void Update() override;
    virtual void Open();
    virtual void Close();

    engine::Ref<engine::Prefab> panelPrefab;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::Component> busyComponent;

private:
    bool Busy() const;
};

}  // namespace blockbox
