#pragma once
// What the browser's tab strip asks of the saved-levels browser: build its page again, or
// tear it down while another tab shows.
namespace blockbox {

class SavedLevelsView {
public:
    virtual ~SavedLevelsView() = default;
    virtual void RequestRebuild() = 0;
    virtual void Clear() = 0;
};

}  // namespace blockbox
