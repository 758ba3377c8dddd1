#pragma once
// A HUD button that applies the environment preset of its number (the object name from
// its third character on) on its parent's preset component, and counts its use. The two
// textures are the ones the preset component shows it with.
#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace blockbox {

class EditorState;
class UsageStats;

class NumberedButton : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    virtual void CountUse();

    // ---- fields ----
    int number = 0;
    engine::Ref<UsageStats> usageStats;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::Texture> selectedTexture;
    engine::Ref<engine::Texture> unselectedTexture;
};

}  // namespace blockbox
