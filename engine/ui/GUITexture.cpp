/*
 * Turns the transform and pixel inset into a screen rectangle and draws the texture into it with a
 * doubled tint. Nothing is drawn without a texture.
 */
#include "engine/ui/GUITexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIMaterials.h"

namespace engine {

Rect GUITexture::GetScreenRect(const Ref<Camera>& camera) const {
    const Transform& transform = *gameObjectPtr()->transformPtr();
    Vector3 position = transform.position();
    Vector3 scale = transform.lossyScale();
    Rect area = ViewArea(camera);
    float width = scale.x * area.width + pixelInset.width;
    float height = scale.y * area.height + pixelInset.height;
    // Only the scaled part is centred on the position; the inset is added afterwards. On an area
    // 800 wide at x = 0, position 0.5, scale 0.25 and no inset give width 200 and x = 300.
    float x = area.x + position.x * area.width - scale.x * area.width * 0.5f + pixelInset.x;
    float y = area.y + position.y * area.height - scale.y * area.height * 0.5f + pixelInset.y;
    return Rect(x, y, width, height);
}

void GUITexture::Draw() {
    if (!texture) {
        return;
    }
    Color doubled(color.r * 2.0f, color.g * 2.0f, color.b * 2.0f, color.a * 2.0f);
    Graphics::DrawTexture(GetScreenRect(), texture, Rect(0, 0, 1, 1), doubled,
                          material ? material : UIMaterials::Default());
}

}  // namespace engine
