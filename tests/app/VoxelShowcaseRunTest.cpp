// The voxel house as a child sees it: a scripted headless run of the showcase scene in
// strict mode, with a look at its screenshots before the tree bursts and after it grew back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/voxel/VoxelShowcaseScene.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using testsupport::ProgramPath;
using testsupport::RunProgram;

engine::Ref<engine::Texture2D> Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = engine::New<engine::Texture2D>(2, 2);
    EXPECT_TRUE(image->LoadImage(bytes)) << path;
    return image;
}

bool Red(const Color& c) {
    return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f;
}
bool Green(const Color& c) {
    return c.g > 0.45f && c.r < 0.5f && c.b < 0.45f;
}

// The share of green in the box where the crown stands.
float CrownGreen(const engine::Ref<engine::Texture2D>& image) {
    int green = 0, all = 0;
    for (int x = 660; x < 830; x += 5) {
        for (int y = 400; y < 550; y += 5) {
            green += Green(image->GetPixel(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return static_cast<float>(green) / static_cast<float>(all);
}

}  // namespace

TEST(VoxelShowcaseRun, TheHouseStandsAndItsTreeBurstsAndGrowsBack) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "the blockbox program is not built at " << ProgramPath();
    }
    testsupport::TempDataDir data;
    const fs::path before = data.path() / "before.png", burst = data.path() / "burst.png",
                   after = data.path() / "after.png", script = data.path() / "voxel.txt";
    std::ofstream(script) << "expect-object " << blockbox::VoxelShowcaseScene::houseName << "\n"
                          << "expect-object " << blockbox::VoxelShowcaseScene::particlesName << "\n"
                          << "wait 20\nscreenshot " << before.string() << "\n"
                          << "wait 30\nscreenshot " << burst.string() << "\n"
                          << "wait 130\nscreenshot " << after.string() << "\n";
    ASSERT_EQ(RunProgram({"--headless", "--scene", blockbox::VoxelShowcaseScene::sceneName,
                          "--script", script.string(), "--strict", "--size", "960x640"}),
              0);
    // Pixels from the bottom left of a 960 x 640 picture.
    auto still = Load(before);
    ASSERT_EQ(still->width(), 960);
    EXPECT_GT(still->GetPixel(40, 600).b, 0.9f) << "a bright sky";
    EXPECT_TRUE(Red(still->GetPixel(450, 440))) << "the red roof";
    EXPECT_TRUE(Green(still->GetPixel(740, 480))) << "the tree's crown";
    // Right after the burst the crown is scattered leaves with the sky between them.
    const float whole = CrownGreen(still);
    EXPECT_GT(whole, 0.55f);
    EXPECT_LT(CrownGreen(Load(burst)), whole - 0.1f) << "the crown has burst";
    auto regrown = Load(after);
    EXPECT_NEAR(CrownGreen(regrown), whole, 0.05f) << "the crown has grown back";
    EXPECT_TRUE(Red(regrown->GetPixel(450, 440)));
}
