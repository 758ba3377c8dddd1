// A headless run of the board keeps its memory flat: every scripted run, soak, replay
// recording and CI test runs headless, and a driver that is never handed its frames keeps
// a copy of every buffer streamed since the start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#include "app/EngineSetup.h"
#include "app/Game.h"
#include "app/board/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

using namespace engine;

// The resident size of the process. Under AddressSanitizer the heap in use instead: its
// quarantine of freed blocks would otherwise read as growth.
std::size_t MemoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    std::size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

class HeadlessMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        blockbox::Game::RegisterScenes();
        blockbox::EngineSetup::Options options;
        options.headless = true;
        options.width = 160;  // the memory at stake does not grow with the frame's size
        options.height = 120;
        ASSERT_TRUE(blockbox::EngineSetup::Start(options));
        ASSERT_TRUE(SceneManager::LoadSceneNow(blockbox::BoardScene::sceneName));
    }
    void TearDown() override {
        Player::ResetWorld();
        PlayerPrefs::Close();
        blockbox::EngineSetup::Stop();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            blockbox::EngineSetup::PollEvents();
            Player::Step(1.0f / 60.0f);
        }
    }
    testsupport::TempDataDir data;
};

TEST_F(HeadlessMemoryTest, FiveThousandFramesOfTheBoardHoldWhatFiveHundredDid) {
    Frames(500);
    const std::size_t early = MemoryInUse();
    Frames(4500);
    const std::size_t late = MemoryInUse();
    EXPECT_LE(static_cast<double>(late), early * 1.10)
        << "after 500 frames " << early / 1024 << " KiB, after 5,000 " << late / 1024 << " KiB";
}

}  // namespace
