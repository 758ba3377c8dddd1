#include "engine/anim/SpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void ApplyAnimatedSprite(GameObject& object, const Ref<Sprite>& sprite) {
    // The renderer's sprite is plain state, so a disabled renderer takes it too.
    Ref<SpriteRenderer> renderer = object.GetComponent<SpriteRenderer>();
    if (renderer && !(renderer->sprite == sprite)) {
        renderer->sprite = sprite;
    }
}

}  // namespace engine
