#pragma once
// A SheetMaterialSprite that keeps its entries newest first: after the first, each new
// entry goes to the front.
#include "game/foundation/SheetMaterialSprite.h"

namespace blockbox {

class SheetMaterialSpriteChild : public SheetMaterialSprite {
public:
    void AddFrame(const SheetFrameRef& entry) override;
};

}  // namespace blockbox
