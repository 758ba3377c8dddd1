#pragma once
// A button of the scrolling level list. Its click prepares the editor's start, remembers
// where the list was scrolled and where the button was (for the way back), asks for a
// screenshot and loads the editor.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace blockbox {

class LevelListEntry : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnClick() = 0;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> picture;

protected:
    void RememberScroll() const;
    void RememberButton() const;
    // The screenshot, the button's place and the editor load, in that order.
    void CaptureAndLoad() const;

private:
    std::uint64_t listener_ = 0;
};

}  // namespace blockbox
