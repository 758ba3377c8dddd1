#pragma once
// A texture cameras can render into (Camera::targetTexture) and that can be read back
// with Texture2D::ReadPixels while active. The GPU side is made on first use.
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default };

class RenderTexture : public Texture {
public:
    // `depth` is the depth buffer's bits: 0 (none), 16 or 24.
    RenderTexture(NewKey key, int width, int height, int depth = 24,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    RenderTexture(NewKey key, const RenderTexture& other);
    RenderTexture(const RenderTexture&) = delete;

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    // A new size drops the GPU copy (it is remade at the next use).
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    // Makes the GPU copy now; false without a GL context.
    bool Create();
    void Release();
    bool IsCreated() const;

    // Where ReadPixels, GL and Graphics draw: null is the screen.
    static Ref<RenderTexture> active();
    static void SetActive(const Ref<RenderTexture>& target);

    // A pooled texture for a short use; give it back with ReleaseTemporary.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);

private:
    int depth_;
    RenderTextureFormat format_;
};

}  // namespace engine
