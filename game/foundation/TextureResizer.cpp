/*
 * Resizes pixel buffers in two stages: it works out once per axis which source columns and rows
 * each target column and row reads, then fills the target rows in parallel from those tables.
 * Workers only read the source and the tables, and each writes just the rows of its own range, so
 * separate ranges need no locking. Resize wraps this for textures: it checks the sizes, computes
 * the whole result and only then changes the texture. Bilinear blending has an SSE2 and a plain
 * version that follow the same arithmetic.
 */
#include "game/foundation/TextureResizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Debug.h"
#include "game/foundation/ParallelRows.h"

using engine::Color32;

namespace blockbox {

namespace {

// Source columns (or rows) and blend weight of every target column of a bilinear pass.
// Indices are clamped into the image, so a source one pixel wide blends that pixel with
// itself and no rounding of the ratio can step past the last pixel.
struct BilinearTaps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<float> weight;
};

// Spaces the samples (sourceSize - 1) / targetSize apart, starting on pixel 0. From 4 pixels to 8
// the ratio is 0.375, so target 3 sits at 1.125 and blends pixels 1 and 2 with weight 0.125, and
// target 7 sits at 2.625, between pixels 2 and 3. Both sizes must be positive: a zero target would
// divide by zero, and a zero source would make last -1, below the clamp's lower bound.
BilinearTaps MakeBilinearTaps(int sourceSize, int targetSize) {
    BilinearTaps taps;
    taps.first.resize(targetSize);
    taps.second.resize(targetSize);
    taps.weight.resize(targetSize);
    const float ratio = static_cast<float>(sourceSize - 1) / static_cast<float>(targetSize);
    const int last = sourceSize - 1;
    for (int i = 0; i < targetSize; ++i) {
        const float at = static_cast<float>(i) * ratio;
        const float floorAt = std::floor(at);
        const int index = std::clamp(static_cast<int>(floorAt), 0, last);
        taps.first[i] = index;
        taps.second[i] = std::min(index + 1, last);
        taps.weight[i] = at - floorAt;
    }
    return taps;
}

// Nearest source index of every target index: the source step times the index, truncated.
std::vector<int> MakePointTaps(int sourceSize, int targetSize) {
    std::vector<int> taps(targetSize);
    const float ratio = static_cast<float>(sourceSize) / static_cast<float>(targetSize);
    for (int i = 0; i < targetSize; ++i) {
        // From 4 pixels to 8 the ratio is 0.5, so target 7 lands on 3.5 and takes pixel 3. The cap
        // covers a product that rounds up to sourceSize.
        taps[i] = std::min(static_cast<int>(static_cast<float>(i) * ratio), sourceSize - 1);
    }
    return taps;
}

#if defined(__SSE2__)
// One pixel's four channels as floats.
inline __m128 Channels(const Color32& pixel) {
    // The cast compiles only while Color32 is exactly four bytes and trivially copyable.
    const auto bits = std::bit_cast<std::uint32_t>(pixel);
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(bits));
    // Interleaving with zeros twice widens the four bytes to 16 and then 32 bits, as the float
    // conversion needs. Their memory order is kept, so packing later puts each channel back in its
    // place.
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

inline __m128 Lerp4(__m128 a, __m128 b, __m128 t) {
    return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t));
}

// The blends of the plain loop (below, for other processors), four channels at once: the same float
// operations in the same order, rounded half to even by the conversion and saturated.
void RunBilinear(const Color32* source, int sourceWidth, Color32* target, int targetWidth,
                 const BilinearTaps& columns, const BilinearTaps& rows, RowRange range) {
    for (int y = range.start; y < range.end; ++y) {
        // The index is widened before the multiplication so that large images do not overflow int.
        const Color32* row1 = source + static_cast<std::size_t>(rows.first[y]) * sourceWidth;
        const Color32* row2 = source + static_cast<std::size_t>(rows.second[y]) * sourceWidth;
        const __m128 ty = _mm_set1_ps(rows.weight[y]);
        Color32* out = target + static_cast<std::size_t>(y) * targetWidth;
        for (int x = 0; x < targetWidth; ++x) {
            const int x1 = columns.first[x];
            const int x2 = columns.second[x];
            const __m128 tx = _mm_set1_ps(columns.weight[x]);
            const __m128 top = Lerp4(Channels(row1[x1]), Channels(row1[x2]), tx);
            const __m128 bottom = Lerp4(Channels(row2[x1]), Channels(row2[x2]), tx);
            // The conversion follows the processor's current rounding mode, by default to nearest
            // even: 67.5 becomes 68 and 66.5 becomes 66.
            const __m128i rounded = _mm_cvtps_epi32(Lerp4(top, bottom, ty));
            // Packs to signed 16 and then unsigned 8 bits, saturating at each step. The low four
            // bytes are the pixel, the rest are filler.
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(rounded, rounded), rounded);
            out[x] = std::bit_cast<Color32>(_mm_cvtsi128_si32(packed));
        }
    }
}
#else
inline std::uint8_t ToChannel(float value) {
    // Rounds halves to even, like the engine's Color to Color32 conversion: adding and
    // taking away 1.5 * 2^23 leaves no fraction bits, in the default rounding mode.
    // (std::lrint would be a library call per channel.) Blends of bytes stay in 0..255.
    constexpr float kRoundingBias = 12582912.0f;
    // Floats of this size are 1 apart, so the sum itself rounds: 2.5 gives 12582914.5, which
    // becomes 12582914 and returns 2, while 3.5 returns 4. Compiler options that let float sums be
    // regrouped could cancel the bias and lose the rounding.
    const float rounded = (value + kRoundingBias) - kRoundingBias;
    return static_cast<std::uint8_t>(std::clamp(rounded, 0.0f, 255.0f));
}

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

void RunBilinear(const Color32* source, int sourceWidth, Color32* target, int targetWidth,
                 const BilinearTaps& columns, const BilinearTaps& rows, RowRange range) {
    for (int y = range.start; y < range.end; ++y) {
        const Color32* row1 = source + static_cast<std::size_t>(rows.first[y]) * sourceWidth;
        const Color32* row2 = source + static_cast<std::size_t>(rows.second[y]) * sourceWidth;
        const float ty = rows.weight[y];
        Color32* out = target + static_cast<std::size_t>(y) * targetWidth;
        for (int x = 0; x < targetWidth; ++x) {
            const int x1 = columns.first[x];
            const int x2 = columns.second[x];
            const float tx = columns.weight[x];
            const Color32 a = row1[x1], b = row1[x2], c = row2[x1], d = row2[x2];
            // Four channels side by side, so the compiler can blend them as one vector.
            const float pa[4] = {float(a.r), float(a.g), float(a.b), float(a.a)};
            const float pb[4] = {float(b.r), float(b.g), float(b.b), float(b.a)};
            const float pc[4] = {float(c.r), float(c.g), float(c.b), float(c.a)};
            const float pd[4] = {float(d.r), float(d.g), float(d.b), float(d.a)};
            std::uint8_t blended[4];
            for (int k = 0; k < 4; ++k) {
                // Blends along x in both rows, then along y. With 100 and 200 in the first row, 0
                // and 40 in the second, tx 0.25 and ty 0.5, the rows give 125 and 10, and the
                // result 67.5 is stored as 68.
                const float top = Lerp(pa[k], pb[k], tx);
                const float bottom = Lerp(pc[k], pd[k], tx);
                blended[k] = ToChannel(Lerp(top, bottom, ty));
            }
            out[x] = Color32(blended[0], blended[1], blended[2], blended[3]);
        }
    }
}
#endif

// Copies whole pixels with no arithmetic, so the output holds only colours found in the source.
void RunPoint(const Color32* source, int sourceWidth, Color32* target, int targetWidth,
              const std::vector<int>& columns, const std::vector<int>& rows, RowRange range) {
    for (int y = range.start; y < range.end; ++y) {
        const Color32* row = source + static_cast<std::size_t>(rows[y]) * sourceWidth;
        Color32* out = target + static_cast<std::size_t>(y) * targetWidth;
        for (int x = 0; x < targetWidth; ++x) {
            out[x] = row[columns[x]];
        }
    }
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

bool TextureResizer::Point(const engine::Ref<engine::Texture2D>& texture, int newWidth,
                           int newHeight) {
    return Resize(texture, newWidth, newHeight, ResizeFilter::Point);
}

bool TextureResizer::Bilinear(const engine::Ref<engine::Texture2D>& texture, int newWidth,
                              int newHeight) {
    return Resize(texture, newWidth, newHeight, ResizeFilter::Bilinear);
}

bool TextureResizer::Resize(const engine::Ref<engine::Texture2D>& texture, int newWidth,
                            int newHeight, ResizeFilter filter, int threadCount) {
    if (!texture) {
        engine::Debug::LogError("TextureResizer: no texture to resize");
        return false;
    }
    if (newWidth <= 0 || newHeight <= 0 || newWidth > engine::Texture2D::kMaxSize ||
        newHeight > engine::Texture2D::kMaxSize) {
        engine::Debug::LogError("TextureResizer: cannot resize " + texture->name + " to " +
                                SizeText(newWidth, newHeight) + "; the texture is left as it was");
        return false;
    }
    if (texture->width() <= 0 || texture->height() <= 0) {
        engine::Debug::LogError("TextureResizer: " + texture->name +
                                " has no pixels to resize from (" +
                                SizeText(texture->width(), texture->height()) + ")");
        return false;
    }
    // The result is built in a separate buffer before the texture is touched, which is why a
    // failure in this step can leave the old picture intact.
    std::vector<Color32> pixels;
    try {
        pixels = ResizePixels(texture->GetPixels32(), texture->width(), texture->height(), newWidth,
                              newHeight, filter, threadCount);
    } catch (const std::exception& error) {
        engine::Debug::LogError("TextureResizer: resizing " + texture->name + " failed (" +
                                error.what() + "); the texture is left as it was");
        return false;
    }
    // The texture takes its new size first, because the buffer holds newWidth * newHeight pixels
    // and has to match it; Apply comes last, once the pixels are in.
    if (!texture->Resize(newWidth, newHeight)) {
        return false;
    }
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return true;
}

std::vector<Color32> TextureResizer::ResizePixels(std::span<const Color32> source, int sourceWidth,
                                                  int sourceHeight, int newWidth, int newHeight,
                                                  ResizeFilter filter, int threadCount) {
    // The signs are tested first, since a negative size cast to size_t would become a huge number.
    // The buffer must match exactly, so a longer one is refused too.
    if (sourceWidth <= 0 || sourceHeight <= 0 ||
        source.size() != static_cast<std::size_t>(sourceWidth) * sourceHeight) {
        throw std::invalid_argument("source of " + std::to_string(source.size()) +
                                    " pixels is not " + SizeText(sourceWidth, sourceHeight));
    }
    if (newWidth <= 0 || newHeight <= 0) {
        throw std::invalid_argument("target size " + SizeText(newWidth, newHeight) +
                                    " is not positive");
    }
    std::vector<Color32> target(static_cast<std::size_t>(newWidth) * newHeight);
    const Color32* in = source.data();
    Color32* out = target.data();
    if (filter == ResizeFilter::Bilinear) {
        const BilinearTaps columns = MakeBilinearTaps(sourceWidth, newWidth);
        const BilinearTaps rows = MakeBilinearTaps(sourceHeight, newHeight);
        // The lambda holds the tables by reference, which works because the workers are joined
        // before this call returns or throws.
        ParallelRows::Run(newHeight, threadCount, [&](RowRange range) {
            RunBilinear(in, sourceWidth, out, newWidth, columns, rows, range);
        });
    } else {
        const std::vector<int> columns = MakePointTaps(sourceWidth, newWidth);
        const std::vector<int> rows = MakePointTaps(sourceHeight, newHeight);
        ParallelRows::Run(newHeight, threadCount, [&](RowRange range) {
            RunPoint(in, sourceWidth, out, newWidth, columns, rows, range);
        });
    }
    return target;
}

}  // namespace blockbox
