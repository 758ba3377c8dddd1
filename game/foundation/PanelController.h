#pragma once
// Carries out the picture view: on entering, the board and the scenery fly far off and
// shrink, the main camera and the HUD give way to the view camera and the picture shows,
// with environment preset 0; on leaving, everything goes back exactly as it was, preset
// included.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

class PanelController : public engine::Behaviour {
public:
    static inline engine::Ref<PanelController> instance;

    void Awake() override;
    void Start() override;
    virtual void OnToggleOn(const engine::Ref<engine::Texture>& texture);
    virtual void OnToggleOff();
    virtual void ShowResultOverlay();

    // ---- fields ----
    engine::Ref<engine::GameObject> boardRoot;
    engine::Ref<engine::GameObject> hudRoot;
    engine::Ref<engine::GameObject> sceneryRoot;
    engine::Ref<engine::GameObject> shrunkObject;
    engine::Ref<engine::GameObject> restoreObjectA;
    engine::Ref<engine::GameObject> restoreObjectB;
    engine::Ref<engine::GameObject> restoreObjectC;
    engine::Ref<engine::Component> resultOverlay;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> viewCamera;
    std::vector<engine::Ref<engine::GameObject>> showInView;
    std::vector<engine::Ref<engine::GameObject>> hideInView;
    engine::Ref<engine::GUITexture> pictureTexture;
    engine::Vector3 boardRootPosition;
    engine::Vector3 sceneryRootPosition;
    engine::Vector3 shrunkObjectScale;
    int savedPreset = 0;

private:
    // The manager object's drag turn, which casts through the camera in use.
    void SetRayCamera(const engine::Ref<engine::Camera>& camera);
};

}  // namespace blockbox
