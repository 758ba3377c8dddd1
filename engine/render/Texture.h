#pragma once
// Base of images the GPU samples: 2D textures and render textures.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

namespace detail {
struct GpuTexture;
}

class Texture : public Object {
public:
    explicit Texture(NewKey key) : Object(key) {}
    Texture(NewKey key, const Texture& other);
    Texture(const Texture&) = delete;
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 texelSize() const {
        return {width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f};
    }

    // Sampling state, applied when the texture is bound.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;

    // Renderer side: grows when the pixels change; the GPU copy follows it lazily.
    std::uint64_t version() const { return version_; }
    std::shared_ptr<detail::GpuTexture>& gpu() const { return gpu_; }

protected:
    void OnLifeEnded() override { gpu_.reset(); }
    void Touch() { ++version_; }

    int width_ = 0;
    int height_ = 0;

private:
    std::uint64_t version_ = 1;
    mutable std::shared_ptr<detail::GpuTexture> gpu_;
};

}  // namespace engine
