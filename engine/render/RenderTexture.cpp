/*
 * Describes a render target by size, depth and format, while its framebuffer is made and dropped
 * separately. A resize goes through Release, and Create makes the GPU copy without changing the
 * bound target. Two pieces of static state sit beside the instances: the active target and a pool
 * of temporary textures.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/GpuResources.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
Ref<RenderTexture>& ActiveSlot() {
    static auto* slot = new Ref<RenderTexture>();
    return *slot;
}
struct PoolEntry {
    Ref<RenderTexture> texture;
    bool inUse = false;
};
std::vector<PoolEntry>& pool() {
    static auto* entries = new std::vector<PoolEntry>();
    return *entries;
}
}  // namespace

RenderTexture::RenderTexture(NewKey key, int width, int height, int depth,
                             RenderTextureFormat format)
    : Texture(key), depth_(depth), format_(format) {
    // One bad side zeroes both: 9000 x 100 becomes 0 x 0 here, while SetSize would clamp it to
    // 8192 x 100.
    if (width < 0 || height < 0 || width > 8192 || height > 8192) {
        Debug::LogError("RenderTexture: size " + std::to_string(width) + " x " +
                        std::to_string(height) + " is outside 0..8192");
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    filterMode = FilterMode::Bilinear;
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::RenderTexture(NewKey key, const RenderTexture& other)
    : Texture(key, other), depth_(other.depth_), format_(other.format_) {}

void RenderTexture::SetSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = std::clamp(width, 0, 8192);
    height_ = std::clamp(height, 0, 8192);
    Release();
}

bool RenderTexture::Create() {
    if (!RenderDevice::hasContext()) {
        return false;
    }
    const RenderTexture* previous = RenderDevice::boundTarget();
    bool made = detail::PrepareRenderTarget(*this) != nullptr;
    RenderDevice::BindTarget(previous);
    return made;
}

void RenderTexture::Release() {
    gpu().reset();
    Touch();
}

bool RenderTexture::IsCreated() const {
    const auto& slot = gpu();
    // A framebuffer name from an earlier GL context means nothing in the present one, so the
    // generation has to match too.
    return slot && slot->framebuffer != 0 && slot->generation == RenderDevice::contextGeneration();
}

Ref<RenderTexture> RenderTexture::active() {
    return ActiveSlot();
}

void RenderTexture::SetActive(const Ref<RenderTexture>& target) {
    ActiveSlot() = target;
    RenderDevice::BindTarget(target.get());
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    for (PoolEntry& entry : pool()) {
        // Only an exact match is reused: a free 256 x 256 texture with depth 0 does not serve a
        // request for depth 24. Nothing is cleared here, so callers must not count on the
        // contents.
        if (!entry.inUse && entry.texture && entry.texture->width() == width &&
            entry.texture->height() == height && entry.texture->depth() == depth) {
            entry.inUse = true;
            return entry.texture;
        }
    }
    auto texture = New<RenderTexture>(width, height, depth);
    texture->name = "TempBuffer";
    pool().push_back({texture, true});
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    for (PoolEntry& entry : pool()) {
        // The entry stays in the pool with its GPU copy and may be handed out again at once, so
        // the caller must stop using it. A texture from elsewhere is ignored.
        if (entry.texture == texture) {
            entry.inUse = false;
            return;
        }
    }
}

}  // namespace engine
