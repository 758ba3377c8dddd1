#pragma once
// One hidden offscreen window (a real GL context on llvmpipe) per test program, and a
// fresh world per test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Renders one frame (the render pass alone) and reads the whole screen.
    engine::Ref<engine::Texture2D> RenderAndCapture();
    // Runs a full frame of the frame loop.
    void Step();
};

engine::Color32 PixelAt(const engine::Ref<engine::Texture2D>& image, int x, int y);
// Largest channel difference.
int ChannelDistance(engine::Color32 a, engine::Color32 b);
std::string TempPath(const std::string& fileName);
std::vector<std::uint8_t> ReadFile(const std::string& path);

}  // namespace rendertest
