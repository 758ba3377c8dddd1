#pragma once
// The voxel build screen's gallery component. So far it offers what the other screens
// call: OpenGallery, which the scene transition runs at the end of its closing wipe. The
// saving, thumbnails and tool panels of the build screen join it with the voxel screens.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/YieldInstructions.h"

namespace blockbox {

class CreationsGallery : public engine::Behaviour {
public:
    // Sets the opened flag of the current model category (MakerNames::galleryOpenedKeyA
    // when modelCategoryKey is false or missing, galleryOpenedKeyB when it is true) and
    // starts loading the gallery scene. Null, with an error, when no gallery scene is
    // registered.
    static std::shared_ptr<engine::AsyncOperation> OpenGallery();
};

}  // namespace blockbox
