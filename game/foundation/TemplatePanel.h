#pragma once
// The panel of ready-made templates: Open brings it up (its children show), Close takes
// it down; closing a panel that is not up changes nothing.
#include "engine/core/Behaviour.h"

namespace blockbox {

class TemplatePanel : public engine::Behaviour {
public:
    virtual void Open();
    virtual void Close();
    bool isOpen() const { return open_; }

private:
    void ShowChildren(bool shown);
    bool open_ = false;
};

}  // namespace blockbox
