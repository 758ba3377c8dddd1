#pragma once
// One image of a sprite sheet: its rectangle in the atlas (possibly trimmed of its
// transparent border, possibly stored a quarter turn clockwise), its size before
// trimming, and the normalized texture rectangle the mesh sprites and GUI drawing use.
// Frames never change after their sheet made them.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/JsonObject.h"
#include "game/foundation/SheetRect.h"
#include "game/foundation/SheetSize.h"

namespace blockbox {

class Sheet;

class SheetFrame {
public:
    // Reads the frame object `data` (see Sheet for the members). Throws
    // std::runtime_error for malformed data and for a frame whose atlas region reaches
    // outside the sheet's size or its texture.
    SheetFrame(std::string name, const JsonValue& data, const Sheet& sheet);

    const std::string& name() const { return name_; }
    // The name without its last four characters (a dot and a three-letter image type)
    // when it is longer than four characters and contains a dot; else empty (none).
    const std::string& baseName() const { return baseName_; }
    const SheetRect& frame() const { return frame_; }
    const SheetSize& sourceSize() const { return sourceSize_; }
    const SheetRect& spriteSourceSize() const { return spriteSourceSize_; }
    // The atlas region in normalized texture coordinates, origin bottom-left.
    const engine::Rect& uv() const { return uv_; }
    // The sheet that made the frame; valid while the sheet lives (sheets live for the run).
    const Sheet& sheet() const { return *sheet_; }
    bool trimmed() const { return trimmed_; }
    bool rotated() const { return rotated_; }
    // The display size: sourceSize divided by the sheet's scale.
    const engine::Vector2& size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    float scale() const { return scale_; }

    // Immediate-mode drawing (inside OnGUI) into `position`, honouring trim and rotation;
    // nothing when the atlas is missing. keepMatrix leaves a rotated frame unturned.
    void Draw(const engine::Rect& position) const { Draw(false, position); }
    void Draw(bool keepMatrix, const engine::Rect& position) const;
    // Where Draw puts the atlas region for `position` (trim applied; for rotated frames
    // with width and height exchanged about the same centre).
    engine::Rect DrawRect(const engine::Rect& position) const;
    // A new texture of sourceSize showing the frame as it was before packing, with
    // transparent padding. The atlas must be a readable Texture2D (else
    // std::runtime_error).
    engine::Ref<engine::Texture2D> MakeTexture() const;

private:
    void ComputeUv();
    void CheckRegion() const;

    std::string name_;
    std::string baseName_;
    SheetRect frame_;
    SheetSize sourceSize_;
    SheetRect spriteSourceSize_;
    engine::Rect uv_;
    const Sheet* sheet_ = nullptr;
    bool trimmed_ = false;
    bool rotated_ = false;
    engine::Vector2 size_;
    float scale_ = 0.0f;
};

}  // namespace blockbox
