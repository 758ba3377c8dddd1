#pragma once
// The sharing screens' pictures, drawn in code: the record button, the gate's arrows, the
// gallery's tile card and its waiting and fallback pictures.
#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
}

namespace blockbox {

class SharingArt {
public:
    SharingArt() = delete;

    static engine::Ref<engine::Texture2D> RecordButton();
    // A big round arrow; `up` false points down.
    static engine::Ref<engine::Texture2D> Arrow(bool up);
    static engine::Ref<engine::Texture2D> TileCard();
    static engine::Ref<engine::Texture2D> Waiting();
};

}  // namespace blockbox
