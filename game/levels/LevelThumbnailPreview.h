#pragma once
// Shows the thumbnail of the slot being edited on its toolbar button: at once the first
// time, flown in by the button's presenter afterwards. A slot without a thumbnail shows
// the default one.
#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

class LevelStore;
class ThumbnailPresenter;

class LevelThumbnailPreview : public engine::Behaviour {
public:
    void Start() override;
    virtual void LoadPreview();
    virtual void AnimatePreview();
    virtual void ShowPreviewNow();

    // ---- fields ----
    engine::Ref<engine::GUITexture> targetTexture;
    int slot = 1;
    engine::Ref<LevelStore> levelStore;
    engine::Ref<engine::Texture2D> thumbnail;
    bool firstShow = true;

private:
    ThumbnailPresenter* Presenter() const;
};

}  // namespace blockbox
