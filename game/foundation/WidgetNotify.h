#pragma once
// A HUD component told when a screen widget is done (a sliding panel gone, an icon's
// flight over), and one whose enabled state a slide-in panel switches off while it moves.
namespace blockbox {

class WidgetNotify {
public:
    virtual ~WidgetNotify() = default;
    virtual void Notify() = 0;
};

}  // namespace blockbox
