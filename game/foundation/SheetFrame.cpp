/*
 * Reads and checks one frame's JSON, then draws the frame or copies it out of the atlas. The
 * constructor runs CheckRegion before ComputeUv, and drawing and copying rely on the sizes it
 * accepted. Pixel rectangles count y downward from the top, while texture coordinates and rows
 * count upward from the bottom, which is why ComputeUv and MakeTexture flip y.
 */
#include "game/foundation/SheetFrame.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIUtility.h"
#include "game/foundation/Sheet.h"
#include "game/foundation/SheetJsonReader.h"

namespace blockbox {

using namespace engine;

namespace {

const JsonObject& RequireMember(const JsonObject& data, const char* key, const std::string& frame) {
    const JsonValue* member = data.Find(key);
    if (!member || !member->IsObject()) {
        throw std::runtime_error("frame '" + frame + "' has no object '" + key + "'");
    }
    return member->AsObject();
}

}  // namespace

SheetFrame::SheetFrame(std::string name, const JsonValue& data, const Sheet& sheet)
    : name_(std::move(name)), sheet_(&sheet) {
    // "walk.png" has eight characters and gives "walk"; ".png" is too short and leaves the base
    // name empty.
    if (name_.size() > 4 && name_.find('.') != std::string::npos) {
        baseName_ = name_.substr(0, name_.size() - 4);
    }
    const JsonObject* object = data.IfObject();
    if (!object) {
        throw std::runtime_error("frame '" + name_ + "' is not an object");
    }
    frame_ = SheetRect(RequireMember(*object, "frame", name_));
    sourceSize_ = SheetSize(RequireMember(*object, "sourceSize", name_));
    if (const JsonValue* sprite = object->Find("spriteSourceSize"); sprite && !sprite->IsNull()) {
        if (!sprite->IsObject()) {
            throw std::runtime_error("frame '" + name_ +
                                     "' has a spriteSourceSize that is not an object");
        }
        spriteSourceSize_ = SheetRect(sprite->AsObject());
    }
    if (const JsonValue* value = object->Find("trimmed"); value && !value->IsNull()) {
        trimmed_ = SheetJsonReader::Bool(value, "trimmed");
    }
    if (const JsonValue* value = object->Find("rotated"); value && !value->IsNull()) {
        rotated_ = SheetJsonReader::Bool(value, "rotated");
    }
    scale_ = sheet.meta().scale;
    size_ = Vector2(static_cast<float>(sourceSize_.w) / scale_,
                    static_cast<float>(sourceSize_.h) / scale_);
    // Needs rotated_, which decides how the region lies, and must precede ComputeUv: a non-empty
    // region that fits inside the sheet proves that the width and height used as divisors there
    // are above zero.
    CheckRegion();
    ComputeUv();
}

// The atlas region must lie inside both the size the data declares and the texture
// itself, or drawing and copying would read past the atlas.
void SheetFrame::CheckRegion() const {
    const int regionWidth = rotated_ ? frame_.h : frame_.w;
    const int regionHeight = rotated_ ? frame_.w : frame_.h;
    float limitWidth = sheet_->width();
    float limitHeight = sheet_->height();
    if (const Texture* atlas = sheet_->texture().get()) {
        limitWidth = std::min(limitWidth, static_cast<float>(atlas->width()));
        limitHeight = std::min(limitHeight, static_cast<float>(atlas->height()));
    }
    // The sums are made in float, since adding large int values from the data could overflow.
    const bool inside =
        frame_.x >= 0 && frame_.y >= 0 && regionWidth > 0 && regionHeight > 0 &&
        static_cast<float>(frame_.x) + static_cast<float>(regionWidth) <= limitWidth &&
        static_cast<float>(frame_.y) + static_cast<float>(regionHeight) <= limitHeight;
    if (!inside) {
        throw std::runtime_error("frame '" + name_ + "' lies outside its atlas");
    }
    // DrawRect divides by the source width, and MakeTexture uses both sizes as the new texture's
    // dimensions.
    if (sourceSize_.w <= 0 || sourceSize_.h <= 0) {
        throw std::runtime_error("frame '" + name_ + "' has an empty source size");
    }
}

void SheetFrame::ComputeUv() {
    const float w = sheet_->width();
    const float h = sheet_->height();
    uv_.width = static_cast<float>(rotated_ ? frame_.h : frame_.w) / w;
    uv_.height = static_cast<float>(rotated_ ? frame_.w : frame_.h) / h;
    uv_.x = static_cast<float>(frame_.x) / w;
    // The region's bottom edge, measured from the bottom. On a 256 x 128 sheet, an unrotated frame
    // at (64, 32) of 64 x 32 gives width 0.25, height 0.25, x 0.25 and y 1 - 0.25 - 0.25 = 0.5.
    uv_.y = 1.0f - static_cast<float>(frame_.y) / h - uv_.height;
}

Rect SheetFrame::DrawRect(const Rect& position) const {
    Rect r = position;
    if (trimmed_) {
        // Drawn pixels per source pixel, taken from the width and used on both axes. A source 100
        // wide drawn 50 wide gives 0.5, so a sprite rectangle (10, 20, 60, 40) lands 5 right and
        // 10 down at 30 x 20.
        const float f = r.width / static_cast<float>(sourceSize_.w);
        r = Rect(r.x + f * static_cast<float>(spriteSourceSize_.x),
                 r.y + f * static_cast<float>(spriteSourceSize_.y),
                 f * static_cast<float>(spriteSourceSize_.w),
                 f * static_cast<float>(spriteSourceSize_.h));
    }
    if (rotated_) {
        // The shifts run after the swap and keep the centre fixed: (0, 0, 40, 20) becomes (10,
        // -10, 20, 40), still centred on (20, 10).
        std::swap(r.width, r.height);
        r.x += r.height / 2.0f - r.width / 2.0f;
        r.y += r.width / 2.0f - r.height / 2.0f;
    }
    return r;
}

void SheetFrame::Draw(bool keepMatrix, const Rect& position) const {
    const Ref<Texture>& atlas = sheet_->texture();
    if (!atlas) {
        return;
    }
    const Rect r = DrawRect(position);
    if (!rotated_) {
        GUI::DrawTextureWithTexCoords(r, atlas, uv_, true);
        return;
    }
    const Matrix4x4 saved = GUI::matrix;
    // A quarter turn back about the centre undoes the clockwise storage and fills the upright
    // area. The saved matrix is put back below, or later GUI drawing would be turned as well.
    if (!keepMatrix) {
        GUIUtility::RotateAroundPivot(-90.0f, r.center());
    }
    GUI::DrawTextureWithTexCoords(r, atlas, uv_, true);
    GUI::matrix = saved;
}

Ref<Texture2D> SheetFrame::MakeTexture() const {
    // The cast also yields null for a sheet without a texture, so that case throws here too.
    auto* atlas = dynamic_cast<Texture2D*>(sheet_->texture().get());
    if (!atlas) {
        throw std::runtime_error("sheet '" + sheet_->name() +
                                 "': the atlas is not a readable Texture2D");
    }
    const int atlasHeight = atlas->height();
    const SheetRect& s = spriteSourceSize_;
    const SheetRect& f = frame_;
    // The atlas region; reads are kept inside it whatever the sizes claim.
    const int regionWidth = rotated_ ? f.h : f.w;
    const int regionHeight = rotated_ ? f.w : f.h;
    auto copy = New<Texture2D>(sourceSize_.w, sourceSize_.h);
    copy->name = name_;
    for (int cx = 0; cx < sourceSize_.w; ++cx) {
        for (int cy = 0; cy < sourceSize_.h; ++cy) {
            Color pixel = Color::clear();
            const int u = cx - s.x;
            const int v = cy - s.y;
            // Pixels outside the trimmed rectangle stay clear. An untrimmed frame has no such
            // limit, leaving the atlas region test below as its bound.
            const bool insideSprite = u >= 0 && v >= 0 && (!trimmed_ || (u < s.w && v < s.h));
            if (insideSprite) {
                // A clockwise turn moves the image's top-left to the region's top-right. For a
                // rotated frame at (10, 20) with w 30 and h 8, pixel (0, 0) reads (17, 20) and
                // pixel (29, 7) reads (10, 49).
                const int ax = rotated_ ? f.x + f.h - 1 - v : f.x + u;
                const int ay = rotated_ ? f.y + u : f.y + v;
                if (ax >= f.x && ax < f.x + regionWidth && ay >= f.y && ay < f.y + regionHeight) {
                    pixel = atlas->GetPixel(ax, atlasHeight - 1 - ay);
                }
            }
            copy->SetPixel(cx, sourceSize_.h - 1 - cy, pixel);
        }
    }
    copy->Apply();
    return copy;
}

}  // namespace blockbox
