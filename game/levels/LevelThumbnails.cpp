/*
 * Turns a slot's texture into settings text and back. Store encodes to PNG and then to Base64, and
 * Load undoes the two steps in reverse. Both reach the entry through Key, so they agree on where
 * it lies. A failed step is logged with its slot and ends the call, with false from Store and null
 * from Load.
 */
#include "game/levels/LevelThumbnails.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Base64.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"

namespace blockbox {

std::string LevelThumbnails::Key(int slot) {
    return SettingsKeys::SlotKey(slot, LevelNames::thumbnailSuffix);
}

bool LevelThumbnails::Store(int slot, const engine::Texture2D& texture) {
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    // An encoding failure leaves before the write, so an earlier thumbnail of the slot stays
    // stored.
    if (png.empty()) {
        engine::Debug::LogError("LevelThumbnails: the thumbnail of slot " + std::to_string(slot) +
                                " could not be encoded");
        return false;
    }
    engine::PlayerPrefs::SetString(Key(slot), engine::Base64::Encode(png));
    return true;
}

engine::Ref<engine::Texture2D> LevelThumbnails::Load(int slot) {
    const std::string text = engine::PlayerPrefs::GetString(Key(slot), "");
    if (text.empty()) {
        engine::Debug::Log("LevelThumbnails: slot " + std::to_string(slot) + " has no thumbnail");
        return nullptr;
    }
    std::vector<std::uint8_t> png;
    if (!engine::Base64::Decode(text, png)) {
        engine::Debug::LogError("LevelThumbnails: the thumbnail of slot " + std::to_string(slot) +
                                " is not Base64");
        return nullptr;
    }
    // Half of a 1-pixel side is 0 in integer division, so each side is raised to at least 1.
    auto texture = engine::New<engine::Texture2D>(std::max(1, engine::Screen::width() / 2),
                                                  std::max(1, engine::Screen::height() / 2));
    if (!texture->LoadImage(png)) {
        engine::Debug::LogError("LevelThumbnails: the thumbnail of slot " + std::to_string(slot) +
                                " is not an image");
        return nullptr;
    }
    texture->name = Key(slot);
    return texture;
}

engine::Ref<engine::Texture2D> LevelThumbnails::DefaultThumbnail() {
    return engine::Resources::Load<engine::Texture2D>(LevelNames::defaultThumbnailPath);
}

// Load gives null for an absent entry and for a broken one alike, so both end in the default
// picture.
engine::Ref<engine::Texture2D> LevelThumbnails::LoadOrDefault(int slot) {
    engine::Ref<engine::Texture2D> texture = Load(slot);
    return texture ? texture : DefaultThumbnail();
}

LevelThumbnails::CaptureRect LevelThumbnails::CaptureRectFor(int w, int h) {
    // A 1366 x 768 screen gives x 341, y 192, width 683 and height 384.
    return {w / 4, h / 4, w / 2, h / 2};
}

}  // namespace blockbox
