// The SDL device: opened on the dummy driver when headless, it pulls from the main mixer.
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "tests/engine/audio/AudioFixture.h"

namespace {

TEST_F(AudioTest, DeviceOpensOnTheDummyDriverAndPullsTheMix) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::AudioSystem::Install();
    engine::AudioSystem::Install();  // idempotent
    ASSERT_TRUE(engine::AudioSystem::deviceOpen());
    EXPECT_EQ(engine::AudioSystem::driverName(), "dummy");

    auto source = MakeSource();
    source->clip = Constant("hum", 0.1f, 48000);
    source->loop = true;
    source->Play();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->time() == 0.0f && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(source->time(), 0.0f) << "the device never pulled from the mixer";

    engine::AudioSystem::Shutdown();
    EXPECT_FALSE(engine::AudioSystem::deviceOpen());
    float stopped = source->time();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FLOAT_EQ(source->time(), stopped);
}

}  // namespace
