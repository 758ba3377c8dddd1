#pragma once
// A sprite object that never plays by itself and always shows its first entry, with its
// opacity applied on every refresh.
#include "game/foundation/SheetSpriteObject.h"

namespace blockbox {

class NamedSheetSpriteObject : public SheetSpriteObject {
public:
    void Start() override {}
    void Refresh() override;
};

}  // namespace blockbox
