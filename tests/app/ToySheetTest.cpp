// The toy sheet as the game ships it: frame data from assets/, the atlas painted from it.
#include <gtest/gtest.h>

#include "app/foundation/ToySheet.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/foundation/SheetRegistry.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::SheetRegistry;
using blockbox::ToySheet;

TEST(ToySheet, LoadsFromItsAssetWithEveryFramePainted) {
    RenderSystem::Install();
    testsupport::LogCapture log;
    ASSERT_TRUE(ToySheet::Register());
    auto sheet = SheetRegistry::GetSheet(ToySheet::sheetName);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->frameCount(),
              static_cast<std::size_t>(ToySheet::handFrames + ToySheet::spinnerFrames));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Hand frames: 96 x 112 before trimming, the fingertip skin near the bottom at x 40, the
    // top-left corner clear; the turned frames come back upright the same way.
    for (int n = 1; n <= ToySheet::handFrames; ++n) {
        const std::string name = ToySheet::handPrefix + std::to_string(n);
        Ref<Texture2D> copy = sheet->CopyFrameTexture(name);
        ASSERT_TRUE(copy) << name;
        EXPECT_EQ(copy->width(), 96);
        EXPECT_EQ(copy->height(), 112);
        const float press[] = {0, 6, 12, 12, 10, 8};
        const Color tip = copy->GetPixel(40, 112 - 1 - static_cast<int>(92 + press[n - 1]));
        EXPECT_GT(tip.a, 0.9f) << name << ": the finger";
        EXPECT_GT(tip.r, 0.9f) << name;
        EXPECT_EQ(copy->GetPixel(0, 111).a, 0.0f) << name << ": a clear corner";
    }
    EXPECT_TRUE(sheet->TryFrame("hand5.png")->rotated());
    // The tap ring of frame 5 (radius 26 about the fingertip at (40, 112 from the top)),
    // up and to the left of the finger, comes through the turned packing.
    const Color ring = sheet->CopyFrameTexture("hand5")->GetPixel(22, 112 - 1 - 94);
    EXPECT_GT(ring.a, 0.5f);
    EXPECT_LT(ring.b, 0.5f) << "yellow";
    // Spinner frames: the head dot moves one place clockwise each frame.
    Ref<Texture2D> first = sheet->CopyFrameTexture("spinner1");
    Ref<Texture2D> second = sheet->CopyFrameTexture("spinner2");
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->GetPixel(32, 54).a, 0.9f) << "the head at the top";
    EXPECT_GT(second->GetPixel(32 + 15, 32 + 15).a, 0.9f) << "then up to the right";
}
