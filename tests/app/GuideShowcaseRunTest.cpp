// The guide and the pop-up as a child sees them: a scripted headless run of the showcase
// scene in strict mode, and a look at its screenshot where the guide, its bubble and the
// pop-up card stand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/foundation/GuideShowcaseScene.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using testsupport::ProgramPath;
using testsupport::RunProgram;

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f &&
           std::abs(a.b - b.b) < 0.08f;
}

}  // namespace

TEST(GuideShowcaseRun, TheGuideItsBubbleAndTheCardAreOnScreen) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "the blockbox program is not built at " << ProgramPath();
    }
    testsupport::TempDataDir data;
    const fs::path shot = data.path() / "showcase.png";
    const fs::path script = data.path() / "showcase.txt";
    std::ofstream(script) << "wait 90\nexpect-object " << blockbox::GuideShowcaseScene::cardName
                          << "\nscreenshot " << shot.string() << "\n";
    ASSERT_EQ(RunProgram({"--headless", "--scene", blockbox::GuideShowcaseScene::sceneName,
                          "--script", script.string(), "--strict", "--size", "1024x768"}),
              0);

    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = engine::New<engine::Texture2D>(2, 2);
    ASSERT_TRUE(image->LoadImage(bytes));
    ASSERT_EQ(image->width(), 1024);
    const Color sky = image->GetPixel(5, 5);
    EXPECT_GT(sky.b, 0.9f) << "a bright sky behind everything";
    // Rows from the bottom: the guide stands at the lower left, its bubble above and to the
    // right of it, the card with the creation's picture in the upper right.
    const Color belly = image->GetPixel(110, 96);
    EXPECT_TRUE(belly.r > 0.9f && belly.g > 0.6f && belly.b < 0.75f) << "warm, light belly";
    EXPECT_TRUE(Near(image->GetPixel(260, 200), Color::white())) << "the speech bubble";
    EXPECT_TRUE(Near(image->GetPixel(714, 638), Color::white())) << "the card's white frame";
    EXPECT_FALSE(Near(image->GetPixel(854, 638), sky)) << "a picture inside the card";
}
