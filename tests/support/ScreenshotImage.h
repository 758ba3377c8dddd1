#pragma once
// Reads a screenshot the program wrote, for run tests that look at what it shows.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Texture2D.h"

namespace testsupport {

// The decoded PNG, or null when the file is missing or not an image.
inline engine::Ref<engine::Texture2D> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = engine::New<engine::Texture2D>(2, 2);
    return image->LoadImage(bytes) ? image : engine::Ref<engine::Texture2D>();
}

}  // namespace testsupport
