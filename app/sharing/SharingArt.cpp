/*
 * Paints the sharing pictures by calling a colour function once for each pixel. Most shapes are
 * written as a value that is negative inside and positive outside; Inside turns it into coverage,
 * and Mix lays a colour over the one below by that amount. Shapes are measured in fractions of the
 * picture, so Paint and Inside must be given the same side for the edge to stay one pixel wide.
 */
#include "app/sharing/SharingArt.h"

#include <cmath>
#include <functional>

#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

using engine::Color32;

namespace {

// A square picture from a colour per pixel (u, v in 0..1 from the bottom left).
engine::Ref<engine::Texture2D> Paint(int side,
                                     const std::function<Color32(float, float)>& colourAt) {
    auto texture = engine::New<engine::Texture2D>(side, side);
    std::vector<Color32> pixels(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Samples at pixel centres, which keeps the picture symmetric: at side 128 the first
            // is 0.004 and the last 0.996.
            pixels[static_cast<size_t>(y) * side + x] =
                colourAt((x + 0.5f) / side, (y + 0.5f) / side);
        }
    }
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

// 0 outside, 1 inside, a soft edge one pixel wide (for `side` pixels).
float Inside(float distanceOutside, int side) {
    // On the edge itself this gives 0.5; half a pixel outside gives 0 and half a pixel inside
    // gives 1.
    return std::clamp(0.5f - distanceOutside * side, 0.0f, 1.0f);
}

// The difference is taken as int, so going down does not wrap: 255 towards 235 by 0.5 gives 245.
// Alpha is mixed like the colours.
Color32 Mix(Color32 under, Color32 over, float amount) {
    auto lerp = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * amount));
    };
    return {lerp(under.r, over.r), lerp(under.g, over.g), lerp(under.b, over.b),
            lerp(under.a, over.a)};
}

// White with no alpha, so the soft edge of a white shape fades without a dark fringe.
constexpr Color32 kClear{255, 255, 255, 0};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{235, 64, 52, 255};
constexpr Color32 kSun{255, 196, 61, 255};
constexpr Color32 kSky{92, 170, 240, 255};

}  // namespace

engine::Ref<engine::Texture2D> SharingArt::RecordButton() {
    constexpr int kSide = 128;
    return Paint(kSide, [](float u, float v) {
        float r = std::hypot(u - 0.5f, v - 0.5f);
        Color32 c = Mix(kClear, kWhite, Inside(r - 0.48f, kSide));
        // The red disc goes over the white one and leaves a white ring 0.18 wide.
        return Mix(c, kRed, Inside(r - 0.3f, kSide));
    });
}

engine::Ref<engine::Texture2D> SharingArt::Arrow(bool up) {
    constexpr int kSide = 256;
    return Paint(kSide, [up](float u, float v) {
        // The shape is described pointing up; mirroring v turns it down.
        float y = up ? v : 1.0f - v;
        float r = std::hypot(u - 0.5f, v - 0.5f);
        Color32 c = Mix(kClear, kSun, Inside(r - 0.48f, kSide));
        // A shaft and a head, white on the sun.
        float shaft = std::max(std::fabs(u - 0.5f) - 0.08f, std::max(0.18f - y, y - 0.6f));
        // The head's half width shrinks from 0.288 at y 0.5 to nothing at 0.82. The shaft runs on
        // to 0.6, so the two overlap and no seam shows.
        float head = std::max(y - 0.82f, std::fabs(u - 0.5f) - (0.82f - y) * 0.9f);
        head = std::max(head, 0.5f - y);
        return Mix(c, kWhite, std::max(Inside(shaft, kSide), Inside(head, kSide)));
    });
}

engine::Ref<engine::Texture2D> SharingArt::TileCard() {
    constexpr int kSide = 128;
    return Paint(kSide, [](float u, float v) {
        // An inner square reaching 0.38 from the centre, grown by 0.1 all round, gives straight
        // sides at 0.48 and rounded corners.
        float dx = std::max(std::fabs(u - 0.5f) - 0.38f, 0.0f);
        float dy = std::max(std::fabs(v - 0.5f) - 0.38f, 0.0f);
        return Mix(kClear, kWhite, Inside(std::hypot(dx, dy) - 0.1f, kSide));
    });
}

engine::Ref<engine::Texture2D> SharingArt::Waiting() {
    constexpr int kSide = 64;
    return Paint(kSide, [](float u, float v) {
        // Moving one whole picture across or up shifts the count by 8, an even number, so the
        // stripes meet at opposite edges.
        bool stripe = static_cast<int>((u + v) * 8) % 2 == 0;
        return stripe ? kSky : Color32{130, 195, 250, 255};
    });
}

}  // namespace blockbox
