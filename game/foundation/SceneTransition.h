#pragma once
// The overlay of the voxel maker's screens. Show grows the overlay from its start anchor
// to its place while the wipe opens; StartOutro flies it to the closing target and
// shrinks it, fades the cover in, runs the wipe back and then opens the creations gallery.
// The start anchor and the closing target follow the maker's category setting.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace blockbox {

class SceneTransition : public engine::Behaviour {
public:
    static constexpr const char* wipeProperty = "_Wipe";
    static constexpr float startScale = 0.01f;
    static constexpr float tweenSeconds = 0.5f;
    static constexpr float startWait = 0.1f;
    static constexpr float wipeSeconds = 0.5f;

    void Start() override;
    void Show();
    void StartOutro();
    void OpeningWipe();
    void ClosingWipe();

    // ---- fields (all but the last set in the scene) ----
    engine::Ref<engine::Graphic> overlayImage;
    // The gallery opens through the voxel maker (MakerBridge::OpenGallery).
    // The object whose place is the default closing destination (the maker's closing
    // target component holds it).
    engine::Ref<engine::GameObject> closingTargetObject;
    engine::Ref<engine::Transform> overlay;
    engine::Ref<engine::Transform> startAnchor;
    engine::Ref<engine::Transform> showTarget;
    engine::Ref<engine::Transform> closingTarget;
    engine::Ref<engine::GameObject> cover;
    engine::Ref<engine::GameObject> altStartAnchor;
    engine::Ref<engine::GameObject> altClosingTarget;
    engine::Ref<engine::Material> wipeMaterial;

private:
    static bool CategoryFlag();
    engine::Coroutine OpeningRoutine();
    engine::Coroutine ClosingRoutine();
    engine::Coroutine Wipe(float from, float to, bool openGallery);
};

}  // namespace blockbox
