#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) to and from 8-bit RGBA rows, bottom row first
// (the texture convention; files store the top row first).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> rgba;  // width * height * 4, bottom row first
};

class ImageCodec {
public:
    // Larger images are refused.
    static constexpr int kMaxSide = 8192;

    // PNG or JPEG by signature. False, with `error` set, on bad or oversized data.
    static bool Decode(std::span<const std::uint8_t> data, DecodedImage& out, std::string& error);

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
