#pragma once
// The browser's three tabs: tab 0 shows the saved levels, tabs 1 and 2 the online gallery
// in its two listing modes. Each tab's first child carries an animator whose selected
// parameter marks the chosen tab, and an image whose sprite the scene can swap.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"

namespace blockbox {

class TabbedPanel : public engine::Behaviour {
public:
    static constexpr const char* selectedParameter = "Selected";

    void Start() override;

    void ShowTab(int a);
    void SetTabSpriteA(int i);
    void SetTabSpriteB(int i);
    void Close();
    // Whether tab a's animator has its selected parameter set.
    bool IsSelected(int a) const;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> browser;
    engine::Ref<engine::GameObject> blocker;
    int currentTab = -1;
    engine::Ref<engine::Sprite> spriteA;
    engine::Ref<engine::Sprite> spriteB;
    engine::Ref<engine::Label> userIdLabel;

private:
    void ShowStoredUserId();
    void SetBlocker(bool enabled);
    void SetTabSprite(int i, const engine::Ref<engine::Sprite>& sprite);
    engine::Ref<engine::GameObject> TabFace(int i) const;
    template <class T>
    T* Find() const;
};

}  // namespace blockbox
