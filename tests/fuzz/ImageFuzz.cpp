// Texture2D::LoadImage on PNG and JPEG bytes: any input decodes or is refused without fault,
// under the limit that downloaded images get, and a refused image leaves the texture as it
// was. A decoded image has the size it reports. PNG chunk checksums are set right before
// decoding (as a mutated file would never have them), so mutations reach the pixel data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <zlib.h>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// The limit that downloaded images get (DownloadHandlerTexture::kMaxPixels), kept here so the
// harness links only the renderer.
constexpr std::int64_t kDownloadMaxPixels = std::int64_t{4096} * 4096;

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// Rewrites the CRC of every whole chunk after the PNG signature.
void RepairPngChecksums(std::vector<std::uint8_t>& png) {
    std::size_t at = 8;
    while (png.size() - at >= 12) {
        const std::uint64_t length = BigEndian32(png.data() + at);
        if (length > png.size() - at - 12) {
            return;
        }
        const std::uint8_t* typeAndData = png.data() + at + 4;
        auto crc = static_cast<std::uint32_t>(crc32(0, typeAndData, static_cast<uInt>(4 + length)));
        std::uint8_t* out = png.data() + at + 8 + length;
        out[0] = static_cast<std::uint8_t>(crc >> 24);
        out[1] = static_cast<std::uint8_t>(crc >> 16);
        out[2] = static_cast<std::uint8_t>(crc >> 8);
        out[3] = static_cast<std::uint8_t>(crc);
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleEcho(false);
        return true;
    }();
    (void)quiet;
    std::vector<std::uint8_t> bytes(data, data + size);
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
        RepairPngChecksums(bytes);
    }
    auto texture = engine::New<engine::Texture2D>(3, 2);
    const bool loaded = texture->LoadImage(bytes, false, kDownloadMaxPixels);
    if (loaded) {
        FUZZ_CHECK(texture->width() > 0 && texture->height() > 0);
        FUZZ_CHECK(static_cast<std::int64_t>(texture->width()) * texture->height() <=
                   kDownloadMaxPixels);
        FUZZ_CHECK(texture->GetPixels32().size() ==
                   static_cast<std::size_t>(texture->width()) * texture->height());
    } else {
        FUZZ_CHECK(texture->width() == 3 && texture->height() == 2);
        FUZZ_CHECK(texture->GetPixels32().size() == 6);
    }
    return 0;
}
