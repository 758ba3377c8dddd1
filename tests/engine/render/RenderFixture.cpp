/*
 * Opens one window for the whole test program and gives each RenderTest an emptied world with no
 * render texture active. The window must open first, since SetUp asserts it. A test builds its
 * scene, then calls RenderAndCapture to draw and read the screen, or Step to advance the frame
 * loop.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"

namespace rendertest {

namespace {

class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // SDL reads this when video starts, so it comes before Open; the 0 keeps a driver already
        // set outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_TRUE(engine::Window::Open(kScreenWidth, kScreenHeight, "render tests", true));
    }
    void TearDown() override { engine::Window::Close(); }
};

// Registered before main runs the tests; googletest owns and deletes the environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

}  // namespace

void RenderTest::SetUp() {
    ASSERT_TRUE(engine::Window::isOpen());
    engine::Player::ResetWorld();
    engine::RenderSystem::Install();
    engine::RenderTexture::SetActive(nullptr);
}

void RenderTest::TearDown() {
    engine::RenderTexture::SetActive(nullptr);
    engine::Player::ResetWorld();
}

engine::Ref<engine::Texture2D> RenderTest::RenderAndCapture() {
    engine::RenderPipeline::RenderFrame();
    return engine::ScreenCapture::CaptureScreenshotAsTexture();
}

void RenderTest::Step() {
    engine::Player::Step(1.0f / 60.0f);
}

engine::Color32 PixelAt(const engine::Ref<engine::Texture2D>& image, int x, int y) {
    return static_cast<engine::Color32>(image->GetPixel(x, y));
}

int ChannelDistance(engine::Color32 a, engine::Color32 b) {
    int d = 0;
    // Alpha is left out.
    for (int i = 0; i < 3; ++i) {
        d = std::max(d, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
    }
    return d;
}

std::string TempPath(const std::string& fileName) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side apart.
    fs::path folder = fs::temp_directory_path() / ("blockbox-render-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return (folder / fileName).string();
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
}

}  // namespace rendertest
