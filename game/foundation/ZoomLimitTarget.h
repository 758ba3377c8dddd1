#pragma once
// A board control whose zoom limit follows EditorState::controllerValue: the board's
// drag-zoom component implements it next to the editor state on the manager object, so the
// foundation can hand it the value without knowing the board.
namespace blockbox {

class ZoomLimitTarget {
public:
    virtual ~ZoomLimitTarget() = default;
    virtual void SetZoomLimit(int limit) = 0;
};

}  // namespace blockbox
