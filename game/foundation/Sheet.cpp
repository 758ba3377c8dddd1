/*
 * Parses a sheet's JSON text into named frames once, in the constructor, and afterwards answers
 * lookups by name. The lookups build on each other: TryFrame matches one exact key, FindFrame
 * tries the name with several suffixes, and GetFrame adds a warning. CopyFrameTexture goes through
 * FindFrame and keeps the textures it makes, while DrawFrame takes exact keys only.
 */
#include "game/foundation/Sheet.h"

#include "engine/core/Debug.h"
#include "engine/ui/GUI.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SheetJsonReader.h"

namespace blockbox {

using namespace engine;

Sheet::Sheet(const std::string& json, Ref<Texture> texture, std::string name)
    : texture_(std::move(texture)),
      name_(std::move(name)),
      nameSuffixes_{"", ".png", ".jpg", FoundationMediaNames::sheetFourthExtension} {
    const JsonValue root = SheetJsonReader::ParseObject(json);
    const JsonObject& frames = SheetJsonReader::RequireObject(root.AsObject(), "frames");
    const JsonObject& meta = SheetJsonReader::RequireObject(root.AsObject(), "meta");
    const JsonObject& size = SheetJsonReader::RequireObject(meta, "size");

    height_ = SheetJsonReader::Float(size.Find("h"), "meta.size.h");
    width_ = SheetJsonReader::Float(size.Find("w"), "meta.size.w");
    meta_.size = SheetSizeF(width_, height_);
    if (texture_) {
        meta_.textureSize = SheetSizeF(static_cast<float>(texture_->width()),
                                       static_cast<float>(texture_->height()));
    }
    const JsonValue* scale = meta.Find("scale");
    meta_.scale = scale && !scale->IsNull() ? SheetJsonReader::Float(scale, "meta.scale") : 0.0f;
    meta_.text = SheetJsonReader::Text(meta.Find("image"));

    // Frames come last because the SheetFrame constructor reads this sheet's size, texture and
    // scale through the reference it gets, and keeps the sheet's address.
    for (const JsonMember& member : frames) {
        frames_[member.key] = std::make_shared<SheetFrame>(member.key, member.value, *this);
    }
}

SheetFramePtr Sheet::TryFrame(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

SheetFramePtr Sheet::FindFrame(const std::string& name) const {
    // The bare name is tried first, so an exact key wins. With only "hero.jpg" in the sheet,
    // "hero" misses twice and hits on the third suffix.
    for (const std::string& suffix : nameSuffixes_) {
        if (SheetFramePtr frame = TryFrame(name + suffix)) {
            return frame;
        }
    }
    return nullptr;
}

void Sheet::WarnMissing(const std::string& name) const {
    Debug::LogWarning("Sheet: no frame '" + name + "' in the sheet '" + name_ + "'.");
}

SheetFramePtr Sheet::GetFrame(const std::string& name) const {
    SheetFramePtr frame = FindFrame(name);
    if (!frame) {
        WarnMissing(name);
    }
    return frame;
}

SheetFramePtr Sheet::FrameByName(const std::string& baseName) const {
    // "hero" becomes "hero.png", which FindFrame tries as it stands before adding suffixes to it.
    return GetFrame(baseName + ".png");
}

Ref<Texture2D> Sheet::CopyFrameTexture(const std::string& name) {
    if (auto cached = frameTextures_.find(name); cached != frameTextures_.end()) {
        return cached->second;
    }
    SheetFramePtr frame = FindFrame(name);
    if (!frame) {
        WarnMissing(name);
        return {};
    }
    Ref<Texture2D> copy = frame->MakeTexture();
    // Stored under the name asked for, so "hero" and "hero.png" get separate textures. A miss is
    // not stored and warns again next time.
    frameTextures_[name] = copy;
    return copy;
}

void Sheet::DrawFrame(const std::string& name, const Rect& position) const {
    if (SheetFramePtr frame = TryFrame(name)) {
        GUI::DrawTextureWithTexCoords(position, texture_, frame->uv(), true);
    }
}

}  // namespace blockbox
