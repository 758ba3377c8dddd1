#include "engine/anim/SpriteAnimation.h"

namespace engine {

// Placeholder until the renderer library offers SpriteRenderer.
void ApplyAnimatedSprite(GameObject&, const Ref<Sprite>&) {}

}  // namespace engine
