#pragma once
// What the delete confirmation tells the tile it was opened for when it closes: whether to
// delete the slot. The tile's badge implements it.
namespace blockbox {

class DeleteModeTarget {
public:
    virtual ~DeleteModeTarget() = default;
    virtual void StopWiggle(bool deleteSlot) = 0;
};

}  // namespace blockbox
