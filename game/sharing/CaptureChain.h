#pragma once
// What the local save and the online share have in common: a chain of coroutine steps that
// locks the editor, hides the toolbar, frames and captures the board, and finishes with the
// thumbnail flying to a button. Each step starts the next on the same component; the steps
// talk to each other only through `busy` and `capturing`.
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Texture2D;
}

namespace blockbox {

class EditorState;

class CaptureChain : public engine::Behaviour {
public:
    static constexpr float flySpeedDefault = 2.0f;

    virtual engine::Coroutine LockInput() = 0;
    virtual engine::Coroutine LockButtons() = 0;
    virtual engine::Coroutine CaptureSequence() = 0;
    virtual engine::Coroutine CaptureThumbnail() = 0;
    virtual engine::Coroutine HoldBusyIndicator() = 0;
    virtual engine::Coroutine Finish() = 0;
    virtual engine::Coroutine FlyToButton() = 0;

    // ---- fields ----
    bool busy = false;
    // From the framing until the pixels are read.
    bool capturing = false;
    engine::Ref<engine::GameObject> thumbnailObject;
    engine::Ref<engine::GameObject> boardPivot;
    engine::Vector3 targetPosition;
    float flySpeed = flySpeedDefault;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::Texture2D> thumbnail;
    engine::Ref<engine::GameObject> hiddenWhileSaving;
};

}  // namespace blockbox
