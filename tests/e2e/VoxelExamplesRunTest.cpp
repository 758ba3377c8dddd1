// The voxel example scenes as a player plays them: each runs headless and strict for
// 3,000 frames of scripted keyboard and mouse input in the blockbox program, ending with a
// screenshot; the picture is checked for what the scene shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/voxel/VoxelDriveScene.h"
#include "app/voxel/VoxelInvadersScene.h"
#include "app/voxel/VoxelShooterScene.h"
#include "app/voxel/VoxelWalkScene.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramPath;
using testsupport::RunProgram;

constexpr int kFrames = 3000;
constexpr int kWidth = 480, kHeight = 320;

fs::path OutputDir() {
    fs::path dir = fs::path(testsupport::BinaryDir()) / "e2e";
    fs::create_directories(dir);
    return dir;
}

struct ExampleRun {
    const char* name;
    const char* scene;
    const char* hold;  // a key held all the time, or empty
    const char* firstKey;
    const char* secondKey;
    bool fire;          // the mouse button held while the keys are
    const char* early;  // script lines played once after the first round
    engine::Color sky;
    float minBusy;
};

void PrintTo(const ExampleRun& run, std::ostream* out) {
    *out << run.name;
}

// 3,000 frames in rounds of 120: the first key for 44 frames, then the second, then a
// pause; the early lines after the first round; a screenshot after 600 frames and one at
// the end.
std::string PlayScript(const ExampleRun& run, const fs::path& shot, const fs::path& finalShot) {
    std::ostringstream script;
    const std::string hold = run.hold;
    if (!hold.empty()) {
        script << "keydown " << hold << "\n";
    }
    auto press = [&](const char* key) {
        script << "keydown " << key << "\n";
        if (run.fire) {
            script << "drag 200 150 201 150 40\n";
        }
        script << "wait 44\nkeyup " << key << "\n";
    };
    int frames = 0;
    const int round = 120;
    while (frames + round <= kFrames - 10) {
        press(run.firstKey);
        press(run.secondKey);
        script << "wait 32\n";
        frames += round;
        if (frames == 600) {
            script << "screenshot " << shot.string() << "\n";
        }
        if (frames == round) {
            script << run.early;
        }
    }
    if (!hold.empty()) {
        script << "keyup " << hold << "\n";
    }
    script << "wait " << (kFrames - frames - 1) << "\nscreenshot " << finalShot.string() << "\n";
    return script.str();
}

engine::Ref<engine::Texture2D> Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = engine::New<engine::Texture2D>(2, 2);
    EXPECT_TRUE(image->LoadImage(bytes)) << path;
    return image;
}

// The share of sampled pixels far from the sky colour: the scene's models and effects.
float Busy(const engine::Ref<engine::Texture2D>& image, const engine::Color& sky) {
    int busy = 0, all = 0;
    for (int x = 0; x < image->width(); x += 4) {
        for (int y = 0; y < image->height(); y += 4) {
            const engine::Color c = image->GetPixel(x, y);
            busy += (std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 0.15f);
            ++all;
        }
    }
    return static_cast<float>(busy) / static_cast<float>(all);
}

class VoxelExamplesRunTest : public ::testing::TestWithParam<ExampleRun> {};

TEST_P(VoxelExamplesRunTest, RunsThreeThousandFramesOfPlayStrictly) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "the blockbox program is not built at " << ProgramPath();
    }
    const ExampleRun& run = GetParam();
    testsupport::TempDataDir data;
    const fs::path out = OutputDir();
    const fs::path shot = out / (std::string(run.name) + "-play.png");
    const fs::path finalShot = out / (std::string(run.name) + "-end.png");
    fs::remove(shot);
    fs::remove(finalShot);
    const fs::path script = out / (std::string(run.name) + ".txt");
    std::ofstream(script) << PlayScript(run, shot, finalShot);
    const fs::path log = out / (std::string(run.name) + ".log");
    // Seeded: unseeded, the other cars' random choices now and then end with the player's
    // car fallen off the meadow, and its end picture shows only sky.
    ASSERT_EQ(RunProgram({"--headless", "--scene", run.scene, "--script", script.string(),
                          "--strict", "--seed", "1", "--log", log.string(), "--size",
                          std::to_string(kWidth) + "x" + std::to_string(kHeight)}),
              0)
        << "see " << log;
    for (const fs::path& picture : {shot, finalShot}) {
        auto image = Load(picture);
        ASSERT_EQ(image->width(), kWidth);
        EXPECT_GT(Busy(image, run.sky), run.minBusy) << picture;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, VoxelExamplesRunTest,
    ::testing::Values(
        // The ship slides both ways and fires.
        ExampleRun{"invaders", blockbox::VoxelInvadersScene::sceneName, "", "right", "left", true,
                   "", engine::Color(0.10f, 0.12f, 0.30f, 1.0f), 0.05f},
        ExampleRun{"shooter", blockbox::VoxelShooterScene::sceneName, "", "up", "down", true,
                   "keydown right\nwait 30\nkeyup right\n",
                   engine::Color(0.16f, 0.14f, 0.32f, 1.0f), 0.3f},
        // The car drives forward all along, in circles to the right and a turn left.
        ExampleRun{"drive", blockbox::VoxelDriveScene::sceneName, "up", "right", "right", false,
                   "keydown left\nwait 60\nkeyup left\n", engine::Color(0.56f, 0.82f, 1.0f, 1.0f),
                   0.3f},
        // The figure walks up the terraces and back; the view switches and a tap bursts the ground.
        ExampleRun{"walk", blockbox::VoxelWalkScene::sceneName, "", "up", "down", false,
                   "key space\nwait 20\ntap 240 160\n", engine::Color(0.56f, 0.82f, 1.0f, 1.0f),
                   0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
