#pragma once
// A sprite sheet: an atlas texture and its frames by name, read from frame data in the
// JSON hash layout of texture packers:
//
//   { "frames": { "<name>": { "frame": {"x","y","w","h"}, "rotated": bool,
//                             "trimmed": bool, "spriteSourceSize": {"x","y","w","h"},
//                             "sourceSize": {"w","h"} }, ... },
//     "meta": { "image": text, "size": {"w","h"}, "scale": number or text } }
//
// Rectangles are in pixels from the atlas's top-left, y downward. A rotated frame is
// stored a quarter turn clockwise: frame.w and frame.h give the unturned size, so its
// atlas region is frame.h wide and frame.w high. Other members are ignored; numbers may
// also be written as numeric text.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/SheetFrame.h"
#include "game/foundation/SheetMeta.h"

namespace blockbox {

using SheetFramePtr = std::shared_ptr<const SheetFrame>;

class Sheet {
public:
    // Parses `json` and makes every frame. Throws std::runtime_error when the text is not
    // a JSON object, a required member is missing, a value is malformed, or a frame's
    // region reaches outside the atlas: a sheet is whole or not at all.
    Sheet(const std::string& json, engine::Ref<engine::Texture> texture, std::string name);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    const engine::Ref<engine::Texture>& texture() const { return texture_; }
    const std::string& name() const { return name_; }
    float height() const { return height_; }
    float width() const { return width_; }
    const SheetMeta& meta() const { return meta_; }
    std::size_t frameCount() const { return frames_.size(); }

    // The frame keyed `name` + suffix for the first of "", ".png", ".jpg" and a fourth
    // image extension that hits; null when none does. Silent.
    SheetFramePtr FindFrame(const std::string& name) const;
    // The frame keyed exactly `name`, or null. Silent.
    SheetFramePtr TryFrame(const std::string& name) const;
    bool HasFrame(const std::string& name) const { return FindFrame(name) != nullptr; }
    // FindFrame, with a warning when nothing is found.
    SheetFramePtr GetFrame(const std::string& name) const;
    // GetFrame of `baseName` + ".png".
    SheetFramePtr FrameByName(const std::string& baseName) const;
    // The frame cut out into a texture of its own, made once per name and kept for the
    // sheet's life; null (with GetFrame's warning) when the name finds no frame.
    engine::Ref<engine::Texture2D> CopyFrameTexture(const std::string& name);
    // Immediate-mode drawing of the frame keyed exactly `name` (no trim or rotation).
    void DrawFrame(const std::string& name, const engine::Rect& position) const;

private:
    void WarnMissing(const std::string& name) const;

    std::unordered_map<std::string, SheetFramePtr> frames_;
    std::map<std::string, engine::Ref<engine::Texture2D>> frameTextures_;
    engine::Ref<engine::Texture> texture_;
    std::string name_;
    float height_ = 0.0f;
    float width_ = 0.0f;
    SheetMeta meta_;
    std::array<std::string, 4> nameSuffixes_;
};

}  // namespace blockbox
