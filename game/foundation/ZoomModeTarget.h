#pragma once
// The board camera's zoom modes, which the panel manager chooses at editor start: the
// board's touch camera implements it on the manager object, so the foundation can set the
// mode without knowing the board.
#include <string>

namespace blockbox {

class ZoomModeTarget {
public:
    virtual ~ZoomModeTarget() = default;
    virtual void SetZoomMode(const std::string& mode) = 0;
};

}  // namespace blockbox
