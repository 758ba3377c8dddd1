/*
 * Packs glyph bitmaps into one single-channel image, in horizontal shelves filled from left to
 * right. Allocate reserves a region, opening a shelf or growing the image when needed, and Write
 * then copies the pixels in. The version rises whenever the pixels or size may have changed, the
 * generation only when Clear makes earlier regions invalid.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int width, int height, int maxSize)
    : width_(std::max(width, 16)),
      height_(std::max(height, 16)),
      maxSize_(std::max({maxSize, width_, height_})),
      pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

std::optional<AtlasRegion> GlyphAtlas::Allocate(int width, int height) {
    // Empty glyphs succeed with an empty region and take no space, so nullopt is left to mean that
    // there is no room.
    if (width <= 0 || height <= 0) {
        return AtlasRegion{0, 0, 0, 0};
    }
    const int paddedWidth = width + kPadding;
    const int paddedHeight = height + kPadding;
    if (paddedWidth > maxSize_ || paddedHeight > maxSize_) {
        return std::nullopt;
    }
    for (;;) {
        // Best shelf: the lowest one tall enough with room left, wasting the least height.
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves_) {
            if (shelf.height >= paddedHeight && shelf.usedWidth + paddedWidth <= width_ &&
                (!best || shelf.height < best->height)) {
                best = &shelf;
            }
        }
        // A much taller shelf wastes space; open a new one when there is room.
        bool wasteful = best && best->height > paddedHeight + paddedHeight / 2 + 2;
        // With a padded height of 12, a shelf up to 20 high is accepted and a taller one counts as
        // wasteful. If no new shelf fits, the wasteful one is still used before growing.
        if ((!best || wasteful) && nextShelfY_ + paddedHeight <= height_ && paddedWidth <= width_) {
            shelves_.push_back({nextShelfY_, paddedHeight, 0});
            nextShelfY_ += paddedHeight;
            best = &shelves_.back();
        }
        if (best) {
            AtlasRegion region{best->usedWidth + 1, best->y + 1, width, height};
            best->usedWidth += paddedWidth;
            return region;
        }
        if (!Grow()) {
            return std::nullopt;
        }
    }
}

void GlyphAtlas::Write(const AtlasRegion& region, const std::uint8_t* rows, int pitch) {
    for (int row = 0; row < region.height; ++row) {
        std::memcpy(&pixels_[static_cast<std::size_t>(region.y + row) * width_ + region.x],
                    rows + static_cast<std::ptrdiff_t>(row) * pitch, region.width);
    }
    ++version_;
}

// The grown size is kept; only the contents and shelves go.
void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelves_.clear();
    nextShelfY_ = 0;
    ++version_;
    ++generation_;
}

// Doubles one side per call: 256 x 256 becomes 256 x 512, then 512 x 512, until maxSize_ stops it.
bool GlyphAtlas::Grow() {
    // Taller first: existing shelves keep their pixel places.
    if (height_ < width_ || (height_ == width_ && height_ * 2 <= maxSize_)) {
        if (height_ * 2 > maxSize_) {
            return false;
        }
        height_ *= 2;
        pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
    } else if (width_ * 2 <= maxSize_) {
        // A wider row changes where each row starts in the buffer, so rows are copied one by one;
        // a plain resize would scramble them.
        std::vector<std::uint8_t> wider(static_cast<std::size_t>(width_) * 2 * height_, 0);
        for (int row = 0; row < height_; ++row) {
            std::memcpy(&wider[static_cast<std::size_t>(row) * width_ * 2],
                        &pixels_[static_cast<std::size_t>(row) * width_], width_);
        }
        width_ *= 2;
        pixels_ = std::move(wider);
    } else {
        return false;
    }
    ++version_;
    return true;
}

}  // namespace engine
