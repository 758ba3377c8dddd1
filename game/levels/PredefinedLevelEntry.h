#pragma once
// A predefined level in the level list: the editor imports it by name on start.
#include <string>

#include "game/levels/LevelListEntry.h"

namespace blockbox {

class PredefinedLevelEntry : public LevelListEntry {
public:
    void Setup(const std::string& name, const engine::Ref<engine::Sprite>& sprite);
    void OnClick() override;

    std::string levelName;
};

}  // namespace blockbox
