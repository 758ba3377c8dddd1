#pragma once
// A saved creation in the level list: opens its slot, marked done so no board tutorial runs.
#include "game/levels/LevelListEntry.h"

namespace blockbox {

class SavedLevelEntry : public LevelListEntry {
public:
    void Setup(int slot, const engine::Ref<engine::Sprite>& sprite);
    void OnClick() override;

    int slot = 0;
};

}  // namespace blockbox
