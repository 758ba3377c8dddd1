// The SDL device: opened on the dummy driver when headless, it pulls from the main mixer.
#include <stdlib.h>

#include <chrono>

#include "engine/audio/RenderWatch.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using std::chrono::milliseconds;

// The device asks for 1024 frames at 48 kHz, about 21 ms a pull.
constexpr milliseconds kDevicePeriod{21};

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
    using engine::RenderWatch;
    // Two pulls after Play, so at least one mixed the playing voice.
    for (int pull = 0; pull < 2; ++pull) {
        ASSERT_TRUE(RenderWatch::WaitAfter(RenderWatch::count(), std::chrono::seconds(5)))
            << "the device never pulled from the mixer";
    }
    EXPECT_GT(source->time(), 0.0f);

    engine::AudioSystem::Shutdown();
    EXPECT_FALSE(engine::AudioSystem::deviceOpen());
    float stopped = source->time();
    // A closed device pulls no more: no render comes in several of its periods.
    EXPECT_FALSE(RenderWatch::WaitAfter(RenderWatch::count(), 4 * kDevicePeriod));
    EXPECT_FLOAT_EQ(source->time(), stopped);
}

}  // namespace
