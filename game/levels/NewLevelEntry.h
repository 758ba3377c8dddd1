#pragma once
// The level list's fixed first entry: opens the first starter slot for a new creation.
#include "game/levels/LevelListEntry.h"

namespace blockbox {

class NewLevelEntry : public LevelListEntry {
public:
    void OnClick() override;
};

}  // namespace blockbox
