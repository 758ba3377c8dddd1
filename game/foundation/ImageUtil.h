#pragma once
// Image files, byte arrays, textures and camera images as sprites, and three small text
// helpers. Loaders that get no image (a missing file, bytes that are no PNG or JPEG)
// return null and leave lastSprite as it was; bad bytes are logged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class ImageUtil {
public:
    ImageUtil() = delete;

    // The sprite made by the last file or byte loader that succeeded.
    static inline engine::Ref<engine::Sprite> lastSprite;

    // A sprite over the whole texture, pivot in the middle; null for a null texture.
    static engine::Ref<engine::Sprite> TextureToSprite(
        const engine::Ref<engine::Texture2D>& texture);
    // The image at path + FoundationMediaNames::thumbnailExtension as an RGB sprite.
    static engine::Ref<engine::Sprite> LoadThumbnailSprite(const std::string& path);
    // The same (kept for the callers that name it).
    static engine::Ref<engine::Sprite> LoadSmallSprite(const std::string& path);
    // The image at path + FoundationMediaNames::fixedPictureExtension.
    static engine::Ref<engine::Sprite> LoadFixedSprite(const std::string& path);
    // A PNG or JPEG in memory as an RGB sprite.
    static engine::Ref<engine::Sprite> SpriteFromBytes(const std::vector<std::uint8_t>& bytes);
    // The file's bytes; empty (logged) when it cannot be read.
    static std::vector<std::uint8_t> ReadBytes(const std::string& path);
    // Renders the camera into its target texture and returns a sprite of a copy of that
    // image; the active render target is restored. Null (logged) without a camera or a
    // target texture.
    static engine::Ref<engine::Sprite> CameraToSprite(const engine::Ref<engine::Camera>& camera);

    // Whether the text contains a match of FoundationMediaNames::textPattern.
    static bool MatchesPattern(std::string_view text);
    // A random number from 100000 to 999998, from a newly seeded generator.
    static int RandomSixDigits();
    // As many '*' as the text has characters (UTF-16 code units, as it is shown).
    static std::string MaskText(std::string_view text);

private:
    static engine::Ref<engine::Sprite> LoadFileSprite(const std::string& file);
};

}  // namespace blockbox
