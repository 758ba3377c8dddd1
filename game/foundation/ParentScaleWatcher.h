#pragma once
// A button of the delete pop-up: a tap closes the pop-up once per opening, cancelling (this
// class) or confirming (ParentScaleWatcherB). It re-arms when the pop-up has shrunk.
#include "engine/core/Behaviour.h"

namespace blockbox {

class ParentScaleWatcher : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnMouseDown() override;

    bool fired = false;

protected:
    virtual bool Confirms() const { return false; }
};

}  // namespace blockbox
