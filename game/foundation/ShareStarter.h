#pragma once
// What the entering picture-view button starts: the sharing screens' share operation
// (its uploader implements it). A component that also is a ShareStarter can be assigned.
namespace blockbox {

class ShareStarter {
public:
    virtual ~ShareStarter() = default;
    virtual void Share() = 0;
};

// A component whose busy flag blocks the picture-view and panel buttons.
class BusyFlag {
public:
    virtual ~BusyFlag() = default;
    virtual bool busy() const = 0;
};

}  // namespace blockbox
