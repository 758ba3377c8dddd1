/*
 * Opens a font face with FreeType, answers metrics for a requested size, and draws glyphs on
 * demand into an atlas. Metrics scale from font units by size over units per em, while Glyph works
 * at whole pixel sizes and caches by character and size. Glyph writes only to the atlas, so
 * texture() must be called after the glyphs are requested for them to be uploaded. When the atlas
 * generation changes, placements handed out earlier are void. Without a face, the font gives
 * estimated metrics and empty glyphs.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// A failed start is remembered as null too, so the error is logged once and later fonts simply
// have no face.
FT_Library Library() {
    // One library for the process; FreeType is used from the main thread only.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Debug::LogError("FreeType could not start; text will not draw");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

// The size takes the low 16 bits and the character those above: character 65 at size 32 gives 65 *
// 65536 + 32 = 4259872. Glyph caps the size at 1024, so it fits.
std::uint64_t GlyphKey(char32_t character, int pixelSize) {
    return (static_cast<std::uint64_t>(character) << 16) | static_cast<std::uint16_t>(pixelSize);
}

}  // namespace

// Owns the FreeType face. A currentPixelSize of 0 means no size has been set yet.
struct Font::Face {
    FT_Face face = nullptr;
    float unitsPerEm = 2048.0f;
    int currentPixelSize = 0;
    ~Face() {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

// Does not report failure; it leaves the face null, and Load checks for that.
Font::Font(NewKey key, std::string path, bool syntheticBold)
    : Object(key),
      face_(std::make_unique<Face>()),
      path_(std::move(path)),
      syntheticBold_(syntheticBold) {
    // Uses the member because the parameter has been moved from.
    name = std::filesystem::path(path_).stem().string();
    if (FT_Library library = Library()) {
        if (FT_New_Face(library, path_.c_str(), 0, &face_->face) != 0) {
            face_->face = nullptr;
        } else if (face_->face->units_per_EM > 0) {
            face_->unitsPerEm = static_cast<float>(face_->face->units_per_EM);
        }
    }
    if (syntheticBold_) {
        name += " Bold";
    }
}

// Defined here because unique_ptr needs the complete Face type to destroy it.
Font::~Font() = default;

// Frees the resources while references to the font may remain. Methods called after this find
// face_ itself null, which is why they test it before face_->face.
void Font::OnLifeEnded() {
    face_.reset();
    texture_ = nullptr;
    glyphs_.clear();
    atlas_.Clear();
}

Ref<Font> Font::Load(const std::string& path) {
    if (path.empty()) {
        Debug::LogError("Font::Load: no path given");
        return {};
    }
    auto font = New<Font>(path, false);
    if (!font->face_ || !font->face_->face) {
        Debug::LogError("Font::Load: cannot read a font face from " + path);
        return {};
    }
    return font;
}

std::string Font::defaultFontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

Ref<Font> Font::Default() {
    // Loaded once; a failed load is kept as well and is not tried again.
    static Ref<Font> font = Load(defaultFontFolder() + "/DejaVuSans.ttf");
    return font;
}

Ref<Font> Font::DefaultBold() {
    static Ref<Font> font = [] {
        Ref<Font> regular = Default();
        return regular ? regular->bold() : Ref<Font>();
    }();
    return font;
}

// Looks for a bold file beside this one, so Name.ttf leads to Name-Bold.ttf, and otherwise
// thickens the same file. The answer is kept after the first call. A synthetic bold returns
// itself, so it is not thickened twice.
Ref<Font> Font::bold() {
    if (syntheticBold_) {
        return Ref<Font>(this);
    }
    if (!boldResolved_) {
        boldResolved_ = true;
        namespace fs = std::filesystem;
        fs::path file(path_);
        fs::path sibling =
            file.parent_path() / (file.stem().string() + "-Bold" + file.extension().string());
        // Passing an error code makes exists report a file system problem as false instead of
        // throwing.
        std::error_code error;
        if (fs::exists(sibling, error)) {
            bold_ = Load(sibling.string());
        }
        if (!bold_) {
            bold_ = New<Font>(path_, true);
        }
    }
    return bold_;
}

float Font::Ascender(float size) const {
    if (!face_ || !face_->face) {
        return size * 0.8f;
    }
    // With 1000 units per em, an ascender of 900 at size 20 gives 18. The float divisor keeps this
    // from being an integer division.
    return face_->face->ascender / face_->unitsPerEm * size;
}

// Normally negative, as it lies below the baseline; the estimate without a face follows the same
// sign.
float Font::Descender(float size) const {
    if (!face_ || !face_->face) {
        return -size * 0.2f;
    }
    return face_->face->descender / face_->unitsPerEm * size;
}

float Font::LineHeight(float size) const {
    if (!face_ || !face_->face) {
        return size * 1.2f;
    }
    return face_->face->height / face_->unitsPerEm * size;
}

bool Font::HasCharacter(char32_t character) const {
    return face_ && face_->face && FT_Get_Char_Index(face_->face, character) != 0;
}

// Caches the advance in font units, so one entry per character serves all sizes. A glyph that
// fails to load is cached with advance 0.
float Font::Advance(char32_t character, float size) {
    if (!face_ || !face_->face) {
        return size * 0.5f;
    }
    auto found = advanceUnits_.find(character);
    if (found == advanceUnits_.end()) {
        float units = 0.0f;
        FT_UInt index = FT_Get_Char_Index(face_->face, character);
        if (FT_Load_Glyph(face_->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
            units = static_cast<float>(face_->face->glyph->advance.x);
        }
        // Emboldening widens each glyph by the stroke added on both sides.
        if (syntheticBold_ && units > 0.0f) {
            // The same 0.04 em that Glyph passes to the emboldening, so the two must change
            // together. Characters with zero advance stay at zero.
            units += face_->unitsPerEm * 0.04f;
        }
        found = advanceUnits_.emplace(character, units).first;
    }
    return found->second / face_->unitsPerEm * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!face_ || !face_->face || !FT_HAS_KERNING(face_->face)) {
        return 0.0f;
    }
    FT_UInt a = FT_Get_Char_Index(face_->face, left);
    FT_UInt b = FT_Get_Char_Index(face_->face, right);
    FT_Vector delta{};
    if (FT_Get_Kerning(face_->face, a, b, FT_KERNING_UNSCALED, &delta) != 0) {
        return 0.0f;
    }
    return delta.x / face_->unitsPerEm * size;
}

// The returned region holds only until the atlas generation changes; callers that keep it must
// compare generations.
GlyphBitmap Font::Glyph(char32_t character, int pixelSize) {
    if (!face_ || !face_->face || pixelSize <= 0) {
        return {};
    }
    if (glyphsGeneration_ != atlas_.generation()) {
        // The atlas was cleared: every stored placement is gone.
        glyphs_.clear();
        glyphsGeneration_ = atlas_.generation();
    }
    // Larger requests share the 1024 pixel entry, so the bitmap can be smaller than the size asked
    // for.
    pixelSize = std::min(pixelSize, 1024);
    const std::uint64_t key = GlyphKey(character, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    GlyphBitmap bitmap;
    FT_Face face = face_->face;
    // The face keeps its size between calls, so it is set only on a change. A width of 0 means the
    // same as the height.
    if (face_->currentPixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        face_->currentPixelSize = pixelSize;
    }
    FT_UInt index = FT_Get_Char_Index(face, character);
    // Light hinting snaps stems vertically only: crisp at small sizes, true widths.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (syntheticBold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // FreeType measures outlines in 1/64 pixel: at size 50 the strength is 50 * 64 * 0.04
            // = 128, or two pixels.
            FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize * 64 * 0.04f));
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& source = slot->bitmap;
            bitmap.bearingX = slot->bitmap_left;
            bitmap.bearingY = slot->bitmap_top;
            // A blank glyph such as a space has no pixels; it keeps its bearings and leaves
            // inAtlas false.
            if (source.width > 0 && source.rows > 0) {
                auto region =
                    atlas_.Allocate(static_cast<int>(source.width), static_cast<int>(source.rows));
                if (!region) {
                    // Full at its largest: start over; callers see the new generation.
                    atlas_.Clear();
                    glyphs_.clear();
                    // Taking over the new generation here keeps the next call from throwing away
                    // the glyph stored below.
                    glyphsGeneration_ = atlas_.generation();
                    region = atlas_.Allocate(static_cast<int>(source.width),
                                             static_cast<int>(source.rows));
                }
                // A glyph too large even for the emptied atlas is returned with inAtlas false.
                if (region) {
                    atlas_.Write(*region, source.buffer, source.pitch);
                    bitmap.region = *region;
                    bitmap.inAtlas = true;
                }
            }
        }
    }
    // Blank and failed glyphs are cached too, so they are not rendered again on each request.
    return glyphs_.emplace(key, bitmap).first->second;
}

// Creates the texture on first use and copies the atlas only when its version has moved on, so
// repeated calls are cheap.
Ref<Texture2D> Font::texture() {
    const int width = atlas_.width();
    const int height = atlas_.height();
    if (!texture_) {
        texture_ = New<Texture2D>(width, height, TextureFormat::Alpha8, false);
        texture_->name = name + " Atlas";
        texture_->filterMode = FilterMode::Bilinear;
        texture_->wrapMode = TextureWrapMode::Clamp;
        uploadedVersion_ = 0;
    }
    if (uploadedVersion_ == atlas_.version()) {
        return texture_;
    }
    // The atlas may have changed size since the last upload, and the copy below needs equal
    // dimensions.
    if (texture_->width() != width || texture_->height() != height) {
        texture_->Resize(width, height, TextureFormat::Alpha8, false);
    }
    // Atlas row 0 is the top; texture rows run bottom to top.
    Color32* pixels = texture_->rawPixels();
    const std::uint8_t* coverage = atlas_.pixels().data();
    for (int row = 0; row < height; ++row) {
        // Flips the rows: with height 4, atlas row 0 lands in texture row 3.
        Color32* out = pixels + static_cast<std::size_t>(height - 1 - row) * width;
        const std::uint8_t* in = coverage + static_cast<std::size_t>(row) * width;
        for (int x = 0; x < width; ++x) {
            // White with the coverage as alpha, leaving the text colour to be applied when
            // drawing.
            out[x] = Color32(255, 255, 255, in[x]);
        }
    }
    texture_->Apply(false);
    uploadedVersion_ = atlas_.version();
    return texture_;
}

}  // namespace engine
