#pragma once
// What the slot preview asks of the toolbar button it sits on: fly a new thumbnail in, or
// let the button go back to normal and take taps again.
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class ThumbnailPresenter {
public:
    virtual ~ThumbnailPresenter() = default;
    virtual engine::Coroutine PresentThumbnail(engine::Ref<engine::Texture2D> texture) = 0;
    virtual void Release() = 0;
};

}  // namespace blockbox
