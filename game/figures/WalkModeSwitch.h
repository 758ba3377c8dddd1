#pragma once
// The editor's walk mode: a HUD button takes the child into the creation in first person
// and back. Walking, the board camera and the building HUD step aside for the walk rig, its
// on-screen stick, look pad and jump button, and a ground under the board's lawn; piece
// touches are locked. Leaving undoes all of it and unlocks the input and the cursor.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"

namespace blockbox {

class WalkModeSwitch : public engine::Behaviour {
public:
    // Below the board's top by this much the rig has fallen off: it starts again.
    static constexpr float fallLimit = 6.0f;

    void Start() override;
    void Update() override;
    void Enter();
    void Leave();
    void Toggle() { walking ? Leave() : Enter(); }

    bool walking = false;
    engine::Ref<engine::GUITexture> button;
    engine::Ref<engine::Texture2D> walkTexture;
    engine::Ref<engine::Texture2D> buildTexture;
    engine::Ref<engine::GameObject> rig;
    engine::Ref<engine::GameObject> boardCamera;
    engine::Ref<engine::GameObject> walkGround;
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::GameObject> hudRoot;
    engine::Ref<EditorState> editorState;
    // Where the rig starts, in the board's space, and the way it faces (degrees about y).
    engine::Vector3 startPoint{0.0f, 0.0f, 4.2f};
    float startHeading = 180.0f;

private:
    void PlaceRig();
    engine::Coroutine BringBackHud();
};

}  // namespace blockbox
