// Texture2D::LoadImage on PNG and JPEG bytes: any input decodes or is refused without fault,
// under the limit that downloaded images get, and a refused image leaves the texture as it
// was. A decoded image has the size it reports.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// The limit that downloaded images get (DownloadHandlerTexture::kMaxPixels), kept here so the
// harness links only the renderer.
constexpr std::int64_t kDownloadMaxPixels = std::int64_t{4096} * 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleEcho(false);
        return true;
    }();
    (void)quiet;
    auto texture = engine::New<engine::Texture2D>(3, 2);
    const bool loaded =
        texture->LoadImage(std::span<const std::uint8_t>(data, size), false, kDownloadMaxPixels);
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
