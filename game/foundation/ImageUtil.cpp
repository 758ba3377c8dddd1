/*
 * Turns picture files, image bytes and camera renders into sprites, and holds a few text helpers.
 * The file loaders add an extension and go through LoadFileSprite, ReadBytes and SpriteFromBytes;
 * the last of these sets the shared lastSprite. TextureToSprite is the common final step, also for
 * CameraToSprite, which leaves lastSprite alone.
 */
#include "game/foundation/ImageUtil.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

// GCC 12 warns falsely inside <regex>'s std::function members at -O2.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Utf16.h"
#include "game/foundation/FoundationMediaNames.h"

using namespace engine;

namespace blockbox {

Ref<Sprite> ImageUtil::TextureToSprite(const Ref<Texture2D>& texture) {
    if (!texture) {
        Debug::LogWarning("ImageUtil.TextureToSprite: no texture");
        return nullptr;
    }
    return Sprite::Create(
        texture,
        Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        Vector2(0.5f, 0.5f));
}

// The caller passes the path without its extension, which is appended as it stands.
Ref<Sprite> ImageUtil::LoadThumbnailSprite(const std::string& path) {
    return LoadFileSprite(path + FoundationMediaNames::thumbnailExtension);
}

Ref<Sprite> ImageUtil::LoadSmallSprite(const std::string& path) {
    return LoadFileSprite(path + FoundationMediaNames::thumbnailExtension);
}

Ref<Sprite> ImageUtil::LoadFixedSprite(const std::string& path) {
    return LoadFileSprite(path + FoundationMediaNames::fixedPictureExtension);
}

Ref<Sprite> ImageUtil::LoadFileSprite(const std::string& file) {
    // With an error code the check reports a bad path as false instead of throwing. A missing file
    // gives null without a log entry.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return nullptr;
    }
    return SpriteFromBytes(ReadBytes(file));
}

Ref<Sprite> ImageUtil::SpriteFromBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        Debug::LogWarning("ImageUtil: no image bytes to make a sprite of");
        return nullptr;
    }
    auto texture = New<Texture2D>(2, 2, TextureFormat::RGB24, false);
    if (!texture->LoadImage(bytes)) {
        return nullptr;  // the texture logged why
    }
    // Set only after the bytes have loaded, so a failed load keeps the earlier sprite.
    lastSprite = TextureToSprite(texture);
    return lastSprite;
}

std::vector<std::uint8_t> ImageUtil::ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogWarning("ImageUtil.ReadBytes: cannot read " + path);
        return {};
    }
    // Stream buffer iterators read raw bytes; formatted reading would skip those that look like
    // white space.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>());
}

Ref<Sprite> ImageUtil::CameraToSprite(const Ref<Camera>& camera) {
    if (!camera || !camera->targetTexture) {
        Debug::LogWarning("ImageUtil.CameraToSprite: needs a camera with a target texture");
        return nullptr;
    }
    Ref<RenderTexture> target = camera->targetTexture;
    // Saved before rendering, so that whatever was active can be put back once the pixels are
    // copied.
    Ref<RenderTexture> previous = RenderTexture::active();
    camera->Render();
    // ReadPixels takes no source argument: it reads the active render target, so the camera's
    // target must be active first.
    RenderTexture::SetActive(target);
    auto copy = New<Texture2D>(target->width(), target->height(), TextureFormat::RGB24, false);
    copy->ReadPixels(
        Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())), 0,
        0);
    copy->Apply();
    RenderTexture::SetActive(previous);
    return TextureToSprite(copy);
}

bool ImageUtil::MatchesPattern(std::string_view text) {
    // Compiled on the first call and kept, since building a regex is costly. The search accepts a
    // match anywhere in the text.
    static const std::regex pattern(FoundationMediaNames::textPattern);
    return std::regex_search(text.begin(), text.end(), pattern);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int ImageUtil::RandomSixDigits() {
    std::mt19937 generator(std::random_device{}());
    // Both bounds are inclusive, so the result always has six digits.
    return std::uniform_int_distribution<int>(100000, 999998)(generator);
}

std::string ImageUtil::MaskText(std::string_view text) {
    // Counting bytes would give too many stars: a two-byte letter such as U+00E9 gets one, a
    // character beyond U+FFFF gets two.
    return std::string(Utf16Length(text), '*');
}

}  // namespace blockbox
