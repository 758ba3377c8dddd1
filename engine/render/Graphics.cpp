#include "engine/render/Graphics.h"

namespace engine {

void Graphics::DrawTexture(const Rect&, const Ref<Texture>&, const Rect&, const Color&,
                           const Ref<Material>&) {}
void Graphics::DrawMeshNow(const Ref<Mesh>&, const Matrix4x4&, const Ref<Material>&, int) {}
void Graphics::DrawMeshNow(const Ref<Mesh>&, const Matrix4x4&, int) {}
void Graphics::Blit(const Ref<Texture>&, const Ref<RenderTexture>&, const Ref<Material>&) {}

}  // namespace engine
