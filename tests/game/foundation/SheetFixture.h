#pragma once
// A small sprite sheet registered as resources for the sheet tests: a 256 x 128 atlas
// whose pixel at (x, y from the top) has red x and green y (in 1/255 steps), and its
// frame data written by hand in the texture packers' JSON hash layout.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SheetRegistry.h"

namespace sheettest {

inline constexpr const char* kFixtureName = "TestSheets/Fixture";

// hero.png: (0, 0, 64, 32); hero_turned.png: the same rectangle stored rotated;
// star.png: trimmed, 100 x 100 with its 50 x 40 image at (10, 20), packed at (100, 10);
// abcd: numbers written as text, no trimmed or rotated member.
inline constexpr const char* kFixtureData = R"({
  "frames": {
    "hero.png": {"frame": {"x": 0, "y": 0, "w": 64, "h": 32}, "rotated": false, "trimmed": false,
                 "spriteSourceSize": {"x": 0, "y": 0, "w": 64, "h": 32}, "sourceSize": {"w": 64, "h": 32}},
    "hero_turned.png": {"frame": {"x": 0, "y": 0, "w": 64, "h": 32}, "rotated": true, "trimmed": false,
                 "spriteSourceSize": {"x": 0, "y": 0, "w": 64, "h": 32}, "sourceSize": {"w": 64, "h": 32}},
    "star.png": {"frame": {"x": 100, "y": 10, "w": 50, "h": 40}, "rotated": false, "trimmed": true,
                 "spriteSourceSize": {"x": 10, "y": 20, "w": 50, "h": 40}, "sourceSize": {"w": 100, "h": 100}},
    "abcd": {"frame": {"x": "200", "y": "64", "w": "8", "h": "8"}, "sourceSize": {"w": "8", "h": "8"},
             "pivot": {"x": 0.5, "y": 0.5}}
  },
  "meta": {"app": "hand", "image": "fixture.png", "size": {"w": 256, "h": 128}, "scale": "1"}
})";

inline engine::Ref<engine::Texture2D> MakeFixtureAtlas(int width = 256, int height = 128) {
    auto atlas = engine::New<engine::Texture2D>(width, height);
    for (int x = 0; x < width; ++x) {
        for (int top = 0; top < height; ++top) {
            atlas->SetPixel(x, height - 1 - top,
                            engine::Color32(static_cast<std::uint8_t>(x),
                                            static_cast<std::uint8_t>(top), 200, 255));
        }
    }
    atlas->Apply();
    return atlas;
}

// Registers an atlas and frame data under `name` (and forgets them when it goes).
class RegisteredSheet {
public:
    RegisteredSheet(std::string name, const std::string& data,
                    engine::Ref<engine::Texture> atlas = MakeFixtureAtlas())
        : name_(std::move(name)) {
        engine::Resources::Register(name_, atlas);
        engine::Resources::Register(name_ + blockbox::FoundationMediaNames::sheetDataSuffix,
                                    engine::New<engine::TextAsset>(name_, data));
    }
    ~RegisteredSheet() {
        engine::Resources::Unregister(name_);
        engine::Resources::Unregister(name_ + blockbox::FoundationMediaNames::sheetDataSuffix);
        blockbox::SheetRegistry::Clear();
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace sheettest
