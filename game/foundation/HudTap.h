#pragma once
// The tap test of the HUD's screen-space texture buttons: the primary button went down in
// this frame and the pointer lies inside the button's texture.
#include "engine/input/Input.h"
#include "engine/ui/GUITexture.h"

namespace blockbox {

inline bool TappedOn(const engine::GUITexture* texture) {
    return texture && engine::Input::GetMouseButtonDown(0) &&
           texture->HitTest(engine::Input::mousePosition());
}

}  // namespace blockbox
