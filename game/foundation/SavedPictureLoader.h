#pragma once
// Shows the picture of the most recently saved voxel model in a UI image, over a shade
// and inside a frame, and passes the player's confirmation on to a linked behaviour.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace blockbox {

class SavedPictureLoader : public engine::Behaviour {
public:
    // The picture of model number `savedModelCountKey` (the latest), or null when that
    // file does not exist or is no image.
    static engine::Ref<engine::Sprite> LoadLatestPicture();

    // Shows the shade, the picture (the latest model's, plain white) and the frame.
    void Show();
    // Calls FoundationMediaNames::pictureConfirmMethod on the linked behaviour.
    void Confirm();

    // ---- fields (set by the scene) ----
    engine::Ref<engine::Behaviour> linkedComponent;
    engine::Ref<engine::GameObject> frameObject;
    engine::Ref<engine::GameObject> shadeObject;
    engine::Ref<engine::Image> pictureImage;
};

}  // namespace blockbox
