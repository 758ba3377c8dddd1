#pragma once
// How a clip's sprite keys reach the SpriteRenderer of their target object.
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Sprite;

// Sets the sprite of `object`'s SpriteRenderer, enabled or not; no renderer, no change.
void ApplyAnimatedSprite(GameObject& object, const Ref<Sprite>& sprite);

}  // namespace engine
