#pragma once
// Shows the persistent controller's capture texture in a UI image and opens the screen
// through the transition overlay. Leaving the screen goes through `outro` as well: the
// overlay's closing wipe, which ends by opening the creations gallery. Until a scene gives
// the panel an overlay, `show` does nothing and `outro` opens the gallery at once.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/PersistentController.h"

namespace blockbox {

class CameraPreviewPanel : public engine::Behaviour {
public:
    void Show();
    // The transition's closing wipe (what the gallery calls StartOutro on).
    void StartOutro();

    engine::Ref<engine::RenderTexture> previewTexture;
    engine::Ref<engine::RectTransform> previewFrame;
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::Image> previewImage;
    // The transition overlay's show and closing-wipe calls.
    std::function<void()> show;
    std::function<void()> outro;
    engine::Ref<PersistentController> persistentController;
};

}  // namespace blockbox
