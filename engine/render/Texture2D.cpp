/*
 * Holds an image as Color32 values, four bytes a pixel whatever the format, and reads, writes,
 * decodes and encodes it. The SetPixel methods pass colours through Normalise where the format has
 * fixed channels, so those hold their fixed values. Writing pixels does not raise the version that
 * the renderer follows: SetPixel, SetPixels, SetPixels32 and ReadPixels need a later Apply(),
 * while Resize and LoadImage raise it themselves.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Maps any coordinate into 0..size-1 according to the wrap mode. A size of zero or less returns 0
// before the remainders below could divide by zero.
int WrapCoordinate(int value, int size, TextureWrapMode mode) {
    if (size <= 0) {
        return 0;
    }
    switch (mode) {
        case TextureWrapMode::Repeat: {
            // The remainder takes the sign of the value, so negatives are shifted up: with size 4,
            // -1 gives -1 and then 3.
            int r = value % size;
            return r < 0 ? r + size : r;
        }
        case TextureWrapMode::Mirror: {
            // One period is the image followed by its mirror. With size 4, 4 maps to 3 and 7 to 0,
            // and -1 becomes 7 and so also 0.
            int period = size * 2;
            int r = value % period;
            if (r < 0) {
                r += period;
            }
            return r < size ? r : period - 1 - r;
        }
        case TextureWrapMode::MirrorOnce: {
            // Mirrors once below zero, then holds the last texel: with size 4, -1 gives 0, -2
            // gives 1 and -9 gives 3.
            int v = value < 0 ? -value - 1 : value;
            return std::min(v, size - 1);
        }
        case TextureWrapMode::Clamp:
        default:
            return std::clamp(value, 0, size - 1);
    }
}

// Zero is allowed and makes an empty texture. `what` names the caller in the log line.
bool SizeAllowed(int width, int height, const char* what) {
    if (width < 0 || height < 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        Debug::LogError(std::string(what) + ": size " + std::to_string(width) + " x " +
                        std::to_string(height) + " is outside 0.." +
                        std::to_string(Texture2D::kMaxSize));
        return false;
    }
    return true;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool /*linear*/)
    : format_(format), mipChain_(mipChain) {
    // A constructor has no result to report failure with, so a refused size leaves an empty 0 x 0
    // texture.
    if (!SizeAllowed(width, height, "Texture2D")) {
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    // Transparent black (opaque black in formats without alpha).
    pixels_.assign(static_cast<std::size_t>(width) * height, Normalise(Color32(0, 0, 0, 0)));
}

Texture2D::Texture2D(const Texture2D& other)
    : Texture(other), format_(other.format_), mipChain_(other.mipChain_), pixels_(other.pixels_) {}

// clear() alone would keep the capacity, so shrink_to_fit asks for the memory back. The width and
// height stay as they were, which is why GetPixel and SetPixel test pixels_ rather than the size.
void Texture2D::OnLifeEnded() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    Texture::OnLifeEnded();
}

// Counts halvings of the longer side down to 1: 256 x 64 has 9 levels. An empty texture counts as
// one level.
int Texture2D::mipmapCount() const {
    if (!mipChain_) {
        return 1;
    }
    int levels = 1;
    for (int size = std::max(width_, height_); size > 1; size /= 2) {
        ++levels;
    }
    return levels;
}

// Gives the channels a format lacks their fixed values, so readers of pixels_ need not look at the
// format. Depends on format_ being set already.
Color32 Texture2D::Normalise(Color32 c) const {
    switch (format_) {
        case TextureFormat::RGB24:
            c.a = 255;
            break;
        case TextureFormat::Alpha8:
            c.r = c.g = c.b = 255;
            break;
        case TextureFormat::R8:
            c.g = c.b = 0;
            c.a = 255;
            break;
        // RGBA32 and ARGB32 keep all four channels, and both are held in the same Color32 layout.
        default:
            break;
    }
    return c;
}

// Rows follow each other from the bottom, width_ entries apart. Callers make sure pixels_ is not
// empty, since even the wrapped index 0 needs an entry.
std::size_t Texture2D::Index(int x, int y) const {
    x = WrapCoordinate(x, width_, wrapMode);
    y = WrapCoordinate(y, height_, wrapMode);
    return static_cast<std::size_t>(y) * width_ + x;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty()) {
        return Color::clear();
    }
    return Color(pixels_[Index(x, y)]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) {
        return Color::clear();
    }
    // Texel centres lie at half positions, hence the shift by 0.5. With width 4, u = 0.5 gives fx
    // = 1.5, an equal blend of columns 1 and 2.
    float fx = u * width_ - 0.5f;
    float fy = v * height_ - 0.5f;
    // Rounding down, not towards zero, keeps tx and ty from going negative. At u = 0, fx is -0.5,
    // so x0 is -1 and GetPixel wraps it by wrapMode.
    int x0 = Mathf::FloorToInt(fx);
    int y0 = Mathf::FloorToInt(fy);
    float tx = fx - x0;
    float ty = fy - y0;
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (pixels_.empty()) {
        return;
    }
    // Coordinates outside the image are wrapped here too, so such a write lands on the texel that
    // GetPixel would return for them.
    pixels_[Index(x, y)] = Normalise(color);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> result(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        result[i] = Color(pixels_[i]);
    }
    return result;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> result;
    // Blocks are not wrapped: one reaching past an edge is refused whole. A block of zero width or
    // height inside the image gives an empty result without an error.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
        y + blockHeight > height_) {
        Debug::LogError("Texture2D.GetPixels: the block is outside the texture");
        return result;
    }
    result.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
    for (int row = 0; row < blockHeight; ++row) {
        for (int col = 0; col < blockWidth; ++col) {
            result.emplace_back(pixels_[static_cast<std::size_t>(y + row) * width_ + x + col]);
        }
    }
    return result;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // The count is checked before anything is written, so a mismatch leaves the texture unchanged.
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for " +
                        std::to_string(pixels_.size()) + " pixels");
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        pixels_[i] = Normalise(colors[i]);
    }
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight,
                          const std::vector<Color>& colors) {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
        y + blockHeight > height_) {
        Debug::LogError("Texture2D.SetPixels: the block is outside the texture");
        return;
    }
    if (colors.size() != static_cast<std::size_t>(blockWidth) * blockHeight) {
        Debug::LogError("Texture2D.SetPixels: the colour count does not match the block");
        return;
    }
    for (int row = 0; row < blockHeight; ++row) {
        for (int col = 0; col < blockWidth; ++col) {
            // Maps block entry (col, row) to image entry (x + col, y + row). In an image 8 wide,
            // entry 2 of a 2 x 2 block at (3, 1) is row 1, column 0, and goes to 2 * 8 + 3 = 19.
            pixels_[static_cast<std::size_t>(y + row) * width_ + x + col] =
                Normalise(colors[static_cast<std::size_t>(row) * blockWidth + col]);
        }
    }
}

// Taken by value so that a caller can move its buffer in without a copy. The old buffer is
// replaced, so a pointer obtained earlier from rawPixels() must not be used afterwards.
void Texture2D::SetPixels32(std::vector<Color32> colors) {
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture2D.SetPixels32: " + std::to_string(colors.size()) +
                        " colours for " + std::to_string(pixels_.size()) + " pixels");
        return;
    }
    pixels_ = std::move(colors);
    // Normalise changes nothing in the four-channel formats, so the pass over the pixels is
    // skipped for them.
    if (format_ != TextureFormat::RGBA32 && format_ != TextureFormat::ARGB32) {
        for (Color32& c : pixels_) {
            c = Normalise(c);
        }
    }
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight,
                            const std::vector<Color32>& colors) {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
        y + blockHeight > height_) {
        Debug::LogError("Texture2D.SetPixels32: the block is outside the texture");
        return;
    }
    if (colors.size() != static_cast<std::size_t>(blockWidth) * blockHeight) {
        Debug::LogError("Texture2D.SetPixels32: the colour count does not match the block");
        return;
    }
    for (int row = 0; row < blockHeight; ++row) {
        for (int col = 0; col < blockWidth; ++col) {
            pixels_[static_cast<std::size_t>(y + row) * width_ + x + col] =
                Normalise(colors[static_cast<std::size_t>(row) * blockWidth + col]);
        }
    }
}

// Neither argument has an effect; the call only raises the version.
void Texture2D::Apply(bool /*updateMipmaps*/, bool /*makeNoLongerReadable*/) {
    Touch();
}

bool Texture2D::Resize(int width, int height) {
    return Resize(width, height, format_, mipChain_);
}

bool Texture2D::Resize(int width, int height, TextureFormat format, bool hasMipMap) {
    // Refused before any member changes, so a failed resize keeps the old image.
    if (!SizeAllowed(width, height, "Texture2D.Resize")) {
        return false;
    }
    width_ = width;
    height_ = height;
    // Set before the fill below, because Normalise reads it to choose the clear colour.
    format_ = format;
    mipChain_ = hasMipMap;
    pixels_.assign(static_cast<std::size_t>(width) * height, Normalise(Color32(0, 0, 0, 0)));
    Touch();
    return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool /*markNonReadable*/,
                          std::int64_t maxPixels) {
    // Decoding goes into a local image, so a failure leaves the texture's size, format and pixels
    // alone.
    DecodedImage image;
    std::string error;
    if (!ImageCodec::Decode(data, image, error, maxPixels)) {
        Debug::LogError("Texture2D.LoadImage: " + error + " (texture '" + name + "' unchanged)");
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    // The format follows the image, not the earlier choice: with alpha it becomes RGBA32 unless it
    // was ARGB32, without alpha RGB24. An Alpha8 texture therefore does not stay Alpha8.
    if (image.hasAlpha) {
        format_ = format_ == TextureFormat::ARGB32 ? TextureFormat::ARGB32 : TextureFormat::RGBA32;
    } else {
        format_ = TextureFormat::RGB24;
    }
    // Taken over, not copied: a large image is held once.
    pixels_ = std::move(image.pixels);
    Touch();
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (pixels_.empty()) {
        Debug::LogError("Texture2D.EncodeToPNG: the texture has no pixels");
        return {};
    }
    // RGB24 keeps four bytes a pixel in memory; the file gets three.
    return ImageCodec::EncodePNG(reinterpret_cast<const std::uint8_t*>(pixels_.data()), width_,
                                 height_, 4, format_ == TextureFormat::RGB24);
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    if (pixels_.empty()) {
        Debug::LogError("Texture2D.EncodeToJPG: the texture has no pixels");
        return {};
    }
    // The pixels are passed as plain bytes; the 4 is the size of one Color32.
    return ImageCodec::EncodeJPEG(reinterpret_cast<const std::uint8_t*>(pixels_.data()), width_,
                                  height_, 4, quality);
}

Ref<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("Texture2D.LoadFromFile: cannot open " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    // The 2 x 2 size is only a start, as LoadImage takes the size of the file's image.
    auto texture = New<Texture2D>(2, 2);
    // Named before decoding so that an error logged by LoadImage shows the path.
    texture->name = path;
    if (!texture->LoadImage(bytes)) {
        return nullptr;
    }
    return texture;
}

namespace {
Ref<Texture2D> SolidTexture(const char* textureName, Color32 colour) {
    auto texture = New<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->name = textureName;
    // The 16 must equal 4 x 4, or SetPixels32 refuses the colours.
    texture->SetPixels32(std::vector<Color32>(16, colour));
    texture->Apply();
    return texture;
}
}  // namespace

// Created at the first call and shared by all callers, so changing its pixels would show wherever
// it is used.
Ref<Texture2D> Texture2D::whiteTexture() {
    static Ref<Texture2D> texture = SolidTexture("white", Color32(255, 255, 255, 255));
    return texture;
}

Ref<Texture2D> Texture2D::blackTexture() {
    static Ref<Texture2D> texture = SolidTexture("black", Color32(0, 0, 0, 255));
    return texture;
}

// Clips the rectangle, then reads either straight into pixels_ or through a temporary buffer. Only
// the memory copy changes; Apply() is needed before it is drawn.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
    if (!RenderDevice::hasContext()) {
        Debug::LogWarning("Texture2D.ReadPixels: no GL context; the texture is unchanged");
        return;
    }
    // Clip the rectangle to the target and to this texture.
    int x = Mathf::RoundToInt(source.x);
    int y = Mathf::RoundToInt(source.y);
    int w = Mathf::RoundToInt(source.width);
    int h = Mathf::RoundToInt(source.height);
    const int targetW = RenderDevice::targetWidth();
    const int targetH = RenderDevice::targetHeight();
    // Cutting off the part left of the target moves the destination by the same amount: x = -10, w
    // = 100, destX = 0 becomes x = 0, w = 90, destX = 10. The y axis works alike.
    if (x < 0) {
        w += x;
        destX -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        destY -= y;
        y = 0;
    }
    w = std::min({w, targetW - x, width_ - destX});
    h = std::min({h, targetH - y, height_ - destY});
    // A destination still negative after clipping is refused, not clipped.
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) {
        Debug::LogError("Texture2D.ReadPixels: the rectangle is outside the target or texture");
        return;
    }
    const bool keepsAlpha = format_ == TextureFormat::RGBA32 || format_ == TextureFormat::ARGB32;
    // Only rows spanning the full texture width lie back to back in pixels_, as a single read of w
    // x h pixels needs.
    if (destX == 0 && w == width_) {
        // Whole rows (a screen capture): read straight into place, bottom row first like ours.
        Color32* first = pixels_.data() + static_cast<std::size_t>(destY) * width_;
        if (!RenderDevice::ReadPixels(x, y, w, h, reinterpret_cast<std::uint8_t*>(first))) {
            Debug::LogError("Texture2D.ReadPixels: reading the target failed");
            return;
        }
        // RGB24 only needs its alpha fixed, so this loop writes that one byte instead of calling
        // Normalise.
        if (format_ == TextureFormat::RGB24) {
            for (Color32 *p = first, *end = first + static_cast<std::size_t>(w) * h; p != end;
                 ++p) {
                p->a = 255;
            }
        } else if (!keepsAlpha) {
            for (Color32 *p = first, *end = first + static_cast<std::size_t>(w) * h; p != end;
                 ++p) {
                *p = Normalise(*p);
            }
        }
        return;
    }
    // The rows read are packed w pixels apart but belong width_ apart in the texture, so they go
    // through a buffer and are copied one by one.
    std::vector<Color32> rows(static_cast<std::size_t>(w) * h);
    if (!RenderDevice::ReadPixels(x, y, w, h, reinterpret_cast<std::uint8_t*>(rows.data()))) {
        Debug::LogError("Texture2D.ReadPixels: reading the target failed");
        return;
    }
    for (int row = 0; row < h; ++row) {
        Color32* to = pixels_.data() + static_cast<std::size_t>(destY + row) * width_ + destX;
        const Color32* from = rows.data() + static_cast<std::size_t>(row) * w;
        for (int col = 0; col < w; ++col) {
            to[col] = keepsAlpha ? from[col] : Normalise(from[col]);
        }
    }
}

}  // namespace engine
