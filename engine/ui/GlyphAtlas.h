#pragma once
// One 8-bit coverage page that glyph bitmaps are packed into, shelf by shelf.
// The page grows (height, then width) up to a limit, keeping every placement's pixels
// where they are (texture coordinates change with the size); when it is full at its
// largest it is cleared, and `generation()` tells callers their placements are gone.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct AtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 512, int height = 512, int maxSize = 4096);

    // Space for a bitmap of the given size (plus padding); nullopt when the page is full
    // even at its largest.
    std::optional<AtlasRegion> Allocate(int width, int height);
    // Copies rows of coverage into a region returned by Allocate.
    void Write(const AtlasRegion& region, const std::uint8_t* rows, int pitch);
    // Forgets every placement, keeps the size.
    void Clear();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Grows whenever pixels change (for re-uploading the texture).
    std::uint64_t version() const { return version_; }
    // Grows whenever earlier placements were dropped (clear).
    std::uint32_t generation() const { return generation_; }

    static constexpr int kPadding = 2;

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };
    bool Grow();

    int width_;
    int height_;
    int maxSize_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::uint64_t version_ = 1;
    std::uint32_t generation_ = 1;
};

}  // namespace engine
