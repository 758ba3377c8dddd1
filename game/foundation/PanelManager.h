#pragma once
// The editor's HUD and panel singleton, beside the editor state on the manager object. At
// Awake it finds the HUD objects by their tags, decides which show, sizes and places them
// for the screen's aspect (the fixed table of LayoutHud; positions and sizes are screen
// fractions, a y scale times the aspect makes a square), scales the paint-mode buttons,
// puts the HUD buttons into their first skin set (which sets the editor state's hudReady)
// and fits the template panel to the screen's physical size. It switches the HUD between
// its normal state and the guided round's, shows or hides the extra piece types by the
// full-palette setting, and moves the tutorial's highlight.
//
// Sections: messages; panel switches and palette; layout passes. A HUD object the scene
// does not have is passed over by every pass.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class PanelManager : public engine::Behaviour {
public:
    static inline engine::Ref<PanelManager> instance;

    // ---- virtual operations, in slot order ----
    void Awake() override;
    void Start() override;
    virtual void ApplyPaletteSetting();
    virtual void SetHighlightActive(bool active);
    virtual void MoveHighlight(float x, float y, float z);
    void ShowSecondaryPanel();
    virtual void ShowPrimaryPanel();
    virtual float GetAspect();
    virtual void ScaleTaggedButtons();
    virtual void ResetHudSkins();
    virtual void LayoutHook() {}
    virtual void LayoutHud();
    // Sizes sprite type buttons to a tenth of the HUD camera's view width and stands them
    // along the bottom edge from either side (not part of the start-up).
    virtual void LayoutTypeButtons();
    virtual void PlaceHudRows();
    virtual void CompactScales();
    virtual void StandardScales();
    virtual void FitToScreenSize();

    // Lays the HUD out again for the screen as it is now (after a resize): the aspect, the
    // fixed table, the paint-mode buttons' scales (keeping the one selected) and the
    // template panel.
    void Relayout();

    // ---- fields ----
    bool standardLayout = false;
    bool standardLayoutZoomed = false;
    bool spriteLayout = false;
    bool keepPanelButtons = false;
    engine::Ref<engine::GameObject> saveButton;
    engine::Ref<engine::GameObject> secondaryPanel;
    engine::Ref<engine::GameObject> hudButtonA;
    engine::Ref<engine::GameObject> replayButton;
    engine::Ref<engine::GameObject> hudButtonC;
    engine::Ref<engine::GameObject> hudButtonD;
    engine::Ref<engine::GameObject> hudButtonE;
    engine::Ref<engine::GameObject> plainButton;
    engine::Ref<engine::GameObject> hudButtonB;
    engine::Ref<engine::GameObject> hudButtonF;
    std::array<engine::Ref<engine::GameObject>, 4> panelItems;
    engine::Ref<engine::GameObject> templatePanel;
    engine::Ref<engine::GameObject> hudButtonG;
    engine::Ref<engine::GameObject> hudButtonH;
    engine::Ref<engine::GameObject> paletteLockedMarker;
    engine::Ref<engine::GameObject> highlight;
    std::array<engine::Ref<engine::GameObject>, 32> taggedHudObjects;
    engine::Ref<engine::GameObject> typeButtonContainer;
    int paletteIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> hudItems;
    float aspect = 1.0f;

private:
    void SetZoomMode(const char* mode);
    void ShowExtraTypes(bool show);
};

}  // namespace blockbox
