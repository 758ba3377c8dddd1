#pragma once
// The sharing screens in the program: what the editor scene gets (the saver, the uploader,
// the recorder with its notice, the record button, the gate's arrows, the mail), and the
// shared-levels gallery scene with its banner strip.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace blockbox {

class OnlineGallery;

class SharingContent {
public:
    SharingContent() = delete;

    static constexpr const char* gallerySceneName = "SharedGallery";

    static void Register();
    // Adds the sharing objects to the editor; `hudRoot` holds the toolbar's buttons.
    static void AddToEditor(const engine::Ref<engine::GameObject>& hudRoot);
    static void BuildGalleryScene();
    // The online gallery with its tile card and waiting pictures, on `object`.
    static engine::Ref<OnlineGallery> AddGallery(const engine::Ref<engine::GameObject>& object);
};

}  // namespace blockbox
