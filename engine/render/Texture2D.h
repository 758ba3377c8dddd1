#pragma once
// An image in memory (rows bottom to top, 8-bit channels) that the renderer uploads when
// Apply() is called. Loads and encodes PNG and JPEG.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// How the pixels are kept and encoded. Alpha8 and R8 are single-channel (glyph atlases).
enum class TextureFormat { Alpha8, R8, RGB24, RGBA32, ARGB32 };

class Texture2D : public Texture {
public:
    static constexpr int kMaxSize = 8192;

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true, bool linear = false);
    Texture2D(const Texture2D& other);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    int mipmapCount() const;

    // Pixel access; x and y outside the image follow wrapMode.
    Color GetPixel(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::vector<Color32> colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight,
                     const std::vector<Color32>& colors);
    // Direct access for fast fills; call Apply() afterwards.
    Color32* rawPixels() { return pixels_.data(); }

    // Marks the pixels for upload at the next draw.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size (and optionally format); the contents are cleared to transparent black.
    bool Resize(int width, int height);
    bool Resize(int width, int height, TextureFormat format, bool hasMipMap);

    // Copies pixels of the active render target (the screen when none) into this texture.
    // `source` is in the target's pixels, origin bottom-left.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    // Decodes a PNG or JPEG, taking its size. On bad data, or an image of more than
    // `maxPixels` pixels, the texture is left as it was and false is returned (with a log
    // line). Images from the network pass a lower limit than the default.
    static constexpr std::int64_t kMaxImagePixels = std::int64_t{kMaxSize} * kMaxSize;
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false,
                   std::int64_t maxPixels = kMaxImagePixels);
    bool LoadImage(const std::vector<std::uint8_t>& data, bool markNonReadable = false,
                   std::int64_t maxPixels = kMaxImagePixels) {
        return LoadImage(std::span<const std::uint8_t>(data), markNonReadable, maxPixels);
    }
    std::vector<std::uint8_t> EncodeToPNG() const;
    // quality 1..100.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

    // A texture from an image file; null (logged) when it cannot be read.
    static Ref<Texture2D> LoadFromFile(const std::string& path);

    static Ref<Texture2D> whiteTexture();
    static Ref<Texture2D> blackTexture();

protected:
    void OnLifeEnded() override;

private:
    std::size_t Index(int x, int y) const;
    Color32 Normalise(Color32 c) const;

    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
};

}  // namespace engine
