#pragma once
// A board control whose zoom cap follows EditorState::controllerValue: the board's touch
// camera component implements it next to the editor state on the manager object.
namespace blockbox {

class ZoomCapTarget {
public:
    virtual ~ZoomCapTarget() = default;
    virtual void SetZoomCap(int cap) = 0;
};

}  // namespace blockbox
