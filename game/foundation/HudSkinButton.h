#pragma once
// One of the paint-mode buttons, which act as a radio group: a tap shows every one normal,
// itself selected (its own texture, 1.19 times as large) and sets the editor's paint
// mode. Taps right after a piece touch, or before the level is ready, are ignored.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace blockbox {

class EditorState;

class HudSkinButton : public engine::Behaviour {
public:
    void Start() override;
    // Records the present scale as the normal one (the panel manager runs it right after
    // scaling the button); the default button shows itself selected.
    virtual void InitSkin();
    virtual void ShowSelected();
    virtual void ShowNormal();
    // Every paint-mode button shows normal.
    virtual void ShowAllNormal();
    void Update() override;

    // ---- fields ----
    std::string paintModeName;
    engine::Ref<engine::Texture> normalTexture;
    engine::Ref<engine::Texture> selectedTexture;
    engine::Vector3 normalScale;
    engine::Vector3 selectedScale;
    engine::Ref<EditorState> editorState;

private:
    void Show(const engine::Ref<engine::Texture>& texture, const engine::Vector3& scale);
};

}  // namespace blockbox
