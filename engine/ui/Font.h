#pragma once
// A font face read with FreeType: scalable metrics for layout, and glyph bitmaps
// rasterised on demand (anti-aliased, light hinting) into one shared coverage atlas.
//
// Layout works in unhinted, scalable units so any fractional size measures the same;
// only the drawing asks for bitmaps, at the whole pixel size the text lands on screen.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

// A glyph's bitmap at one pixel size: where it sits in the atlas and how it hangs off
// the pen position (bearingY up from the baseline), all in pixels.
struct GlyphBitmap {
    AtlasRegion region;
    int bearingX = 0;
    int bearingY = 0;
    bool inAtlas = false;
};

class Font : public Object {
public:
    // Use Load or Default; the constructor is public only for engine::New.
    Font(NewKey key, std::string path, bool syntheticBold);
    Font(const Font&) = delete;
    ~Font() override;

    // A TrueType or OpenType file; null (logged) when it cannot be read.
    static Ref<Font> Load(const std::string& path);
    // DejaVu Sans and DejaVu Sans Bold from the system's fonts, loaded once.
    static Ref<Font> Default();
    static Ref<Font> DefaultBold();
    // Folder searched for the default faces (tests may point elsewhere).
    static std::string defaultFontFolder();

    // The bold face of this family: a "-Bold" file beside this one, or this face
    // emboldened by outline.
    Ref<Font> bold();

    const std::string& path() const { return path_; }
    bool syntheticBold() const { return syntheticBold_; }

    // Scalable metrics, in pixels at `size`.
    float Ascender(float size) const;
    float Descender(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    float Advance(char32_t character, float size);
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasCharacter(char32_t character) const;

    // The bitmap of a glyph at a whole pixel size, placed in the atlas on first use.
    // `inAtlas` is false for empty glyphs (spaces) and when the atlas is full.
    GlyphBitmap Glyph(char32_t character, int pixelSize);

    const GlyphAtlas& atlas() const { return atlas_; }
    // Placements made before a change of generation were dropped: rebuild the geometry.
    std::uint32_t atlasGeneration() const { return atlas_.generation(); }
    // The atlas as a single-channel texture (rows bottom to top), brought up to date.
    Ref<Texture2D> texture();

protected:
    void OnLifeEnded() override;

private:
    struct Face;
    std::unique_ptr<Face> face_;
    std::string path_;
    bool syntheticBold_ = false;
    Ref<Font> bold_;
    bool boldResolved_ = false;
    std::unordered_map<char32_t, float> advanceUnits_;
    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs_;
    std::uint32_t glyphsGeneration_ = 0;
    GlyphAtlas atlas_;
    Ref<Texture2D> texture_;
    std::uint64_t uploadedVersion_ = 0;
};

}  // namespace engine
