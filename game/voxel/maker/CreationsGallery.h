#pragma once
// The build screen's saving side: it saves the model's parts under a new slot, makes the
// slot's thumbnail, brings the model to life as a creature and leaves the screen; it also
// switches the tool panels and tools, makes the predefined models' thumbnails and fills
// thumbnail images from the thumbnail files (the gallery scene uses it for that alone).
// OpenGallery, run at the end of the closing wipe, opens the gallery scene.
//
// Sections: engine messages; operations; save routines; thumbnails; intro.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/coroutine/YieldInstructions.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/PersistentController.h"
#include "game/voxel/maker/CameraPreviewPanel.h"
#include "game/voxel/maker/VoxelBuildController.h"

namespace blockbox {

class CreationsGallery : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the opened flag of the current model category (MakerNames::galleryOpenedKeyA
    // when modelCategoryKey is false or missing, galleryOpenedKeyB when it is true) and
    // starts loading the gallery scene. Null, with an error, when no gallery scene is
    // registered.
    static std::shared_ptr<engine::AsyncOperation> OpenGallery();
    static bool SecondCategory();

    // ---- operations ----
    void SaveModel();
    void SaveToFirstCategory();
    void FinishWithThumbnail();
    void FinishSkippingThumbnail();
    void SelectAddTool();
    void SelectRemoveTool();
    void SelectPaintTool();
    void ShowPanel(int mode);
    void PlayIntro();
    void CapturePredefinedThumbnails();
    void LoadThumbnails();
    engine::Coroutine CaptureThumbnail(int slot);

    // The save routines; the tutorial runs them on its own object.
    engine::Coroutine FirstCategorySave();
    engine::Coroutine SecondCategorySave();

    // ---- fields, in their table's order (set by the scene) ----
    engine::Ref<engine::GameObject> busyPanel;
    engine::Ref<engine::GameObject> panelA;
    engine::Ref<engine::GameObject> panelB;
    engine::Ref<engine::GameObject> panelC;
    engine::Ref<engine::GameObject> predefinedModels;
    engine::Ref<engine::Text> statusLabel;
    engine::Ref<engine::RenderTexture> thumbnailTexture;
    engine::Ref<engine::RenderTexture> predefinedThumbnailTexture;
    engine::Ref<engine::Animator> introAnimator;
    engine::Ref<engine::Button> saveButton;
    bool introDone = false;
    int panelMode = 1;
    int previousPanelMode = 0;
    bool skipThumbnail = false;
    engine::Ref<VoxelBuildController> buildController;
    engine::Ref<CameraPreviewPanel> previewPanel;
    engine::Ref<PersistentController> persistentController;
    engine::Ref<engine::GameObject> modelRoot;
    engine::Ref<engine::GameObject> stage;
    std::vector<engine::Ref<engine::Image>> thumbnailImages;
    engine::Ref<engine::Transform> secondCategoryAnchor;
    engine::Vector3 stagePosition;
    engine::Ref<engine::GameObject> secondCategoryObject;
    // The cameras that draw into the two thumbnail textures (rendered right before a
    // read), and the picture a tile shows when its thumbnail cannot be read.
    engine::Ref<engine::Camera> thumbnailCamera;
    engine::Ref<engine::Camera> predefinedThumbnailCamera;
    engine::Ref<engine::Sprite> placeholderSprite;

private:
    engine::Coroutine FinishRoutine();
    engine::Coroutine FinishWithThumbnailRoutine();
    engine::Coroutine PredefinedThumbnailRoutine();
    engine::Coroutine LoadThumbnailsRoutine();
    engine::Coroutine IntroRoutine();
    void ShowBusy(bool withText);
    void LeaveScreen();
    void SpawnCreature(int slot);
    static engine::Ref<engine::Texture2D> ReadTexture(
        const engine::Ref<engine::RenderTexture>& source,
        const engine::Ref<engine::Camera>& camera);

    engine::UIEvent<>::ListenerId saveListener_ = 0;
};

}  // namespace blockbox
