#pragma once
// An overlay that slides up over the browser's tile page and back down; while it is up
// the tiles behind it ignore touches. A tap on it slides it away and re-arms the mode
// buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class SelectionScreen : public engine::Behaviour {
public:
    void Start() override;
    void OnMouseDown() override;

    // The overlay's size and resting place from the view; runs at start.
    void Layout();
    engine::Coroutine Show();
    engine::Coroutine Hide();

    bool shown = false;
    engine::Ref<engine::GameObject> shareButton;
    engine::Ref<engine::GameObject> tilePage;
    engine::Ref<engine::GameObject> shareTarget;
    engine::Ref<engine::GameObject> modeB;
    engine::Ref<engine::GameObject> modeA;
    engine::Vector3 hiddenPosition;
    engine::Vector3 shownPosition;
    engine::Ref<engine::GameObject> extraButtons;

private:
    void SetOwnCollider(bool enabled);
    void SetY(float y);
};

}  // namespace blockbox
