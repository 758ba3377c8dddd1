#pragma once
// One entry of a sprite object's frame list: a frame and the sheet it comes from, so one
// animation may draw from several atlases.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace blockbox {

struct SheetFrameRef {
    std::string frameName;
    std::string sheetName;

    // Entry `index` of a sprite object's list, for showing on `renderer`: null, with the
    // renderer's material set to none, when the list is empty; std::out_of_range when the
    // index lies outside it.
    static const SheetFrameRef* Pick(const std::vector<SheetFrameRef>& entries, int index,
                                     engine::Renderer& renderer);
};

}  // namespace blockbox
