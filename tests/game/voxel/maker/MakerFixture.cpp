/*
 * Registers a global GoogleTest environment during static initialisation, so the window opens
 * before the first test and closes after the last.
 */
#include "tests/game/voxel/maker/MakerFixture.h"

#include <cstdlib>

namespace makertest {

namespace {

class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The final 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_TRUE(engine::Window::Open(kScreenWidth, kScreenHeight, "maker tests", true));
    }
    void TearDown() override { engine::Window::Close(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

}  // namespace

}  // namespace makertest
