#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) to and from 8-bit RGBA rows, bottom row first
// (the texture convention; files store the top row first).
//
// Decoding allocates the claimed size only once the data could plausibly hold it: a PNG's
// compressed pixel data must be at least 1/1032 of the pixel bytes (deflate's best ratio), a
// JPEG must hold at least one bit per MCU (Huffman coding's least). A header claiming a
// large image over a few bytes is refused before anything is allocated.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<Color32> pixels;  // width * height, bottom row first
};

class ImageCodec {
public:
    // Larger images are refused.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{kMaxSide} * kMaxSide;

    // PNG or JPEG by signature. False, with `error` set, on bad data, on data too short for
    // the size its header claims, or on an image of more than `maxPixels` pixels (callers
    // that load downloaded images pass a lower limit). Arithmetic-coded JPEGs, which no
    // browser shows and whose size cannot be checked against their data, are refused.
    static bool Decode(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error,
                       std::int64_t maxPixels = kMaxPixels);

    // `pixels` is width * height * channels bytes (channels 3 or 4), bottom row first.
    // With dropAlpha, 4-channel rows are written as an RGB file (no copy is made).
    static std::vector<std::uint8_t> EncodePNG(const std::uint8_t* pixels, int width, int height,
                                               int channels, bool dropAlpha = false);
    // Alpha, when given (channels 4), is dropped. quality 1..100.
    static std::vector<std::uint8_t> EncodeJPEG(const std::uint8_t* pixels, int width, int height,
                                                int channels, int quality);

    static bool IsPNG(std::span<const std::uint8_t> data);
    static bool IsJPEG(std::span<const std::uint8_t> data);
};

}  // namespace engine
