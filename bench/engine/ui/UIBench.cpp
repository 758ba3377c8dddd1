// The UI's per-frame costs: laying text out (wrapping, fitting a size), building a
// screen of canvas geometry, and finding what the pointer is over.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIRaycaster.h"

namespace {

using namespace engine;

// Shared by both layout benchmarks, so their times differ by the settings and not by the text.
const char* kParagraph =
    "Build a board from bricks, save it in one of your level slots and share it with a "
    "friend. Figures walk over what you built; tap one to make it jump, drag to turn the "
    "view, pinch to come closer.";

// The font size is fixed, so this is the cost of breaking lines at a width of 300 without a search
// for a size.
void BM_WrapParagraph(benchmark::State& state) {
    TextLayoutSettings settings;
    settings.fontSize = 18;
    settings.boxSize = {300, 400};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLayout::Layout(kParagraph, settings));
    }
}
BENCHMARK(BM_WrapParagraph);

// Here the layout has to choose a size from 8 to 72 that suits a box only 120 high, on top of the
// wrapping measured above.
void BM_AutoSizeParagraph(benchmark::State& state) {
    TextLayoutSettings settings;
    settings.boxSize = {300, 120};
    settings.autoSize = true;
    settings.fontSizeMin = 8;
    settings.fontSizeMax = 72;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLayout::Layout(kParagraph, settings));
    }
}
BENCHMARK(BM_AutoSizeParagraph);

// A menu screen: `count` buttons, each an image with a label.
Ref<Canvas> BuildScreen(int count) {
    // The old world goes first, and the screen size is set before the canvas is created.
    Player::ResetWorld();
    Screen::SetSize(1280, 720);
    auto canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (int i = 0; i < count; ++i) {
        auto object = GameObject::Create("Button" + std::to_string(i));
        object->transform()->SetParent(canvas->transform(), false);
        auto rect = RectTransform::Ensure(*object);
        rect->SetSizeDelta({120, 40});
        // Ten buttons to a row, with steps of 125 and 45 that leave a gap of 5 around the 120 x 40
        // buttons. Button 23 is in column 3 of row 2, at (-225, -210).
        rect->SetAnchoredPosition({static_cast<float>(i % 10) * 125 - 600,
                                   static_cast<float>(i / 10) * 45 - 300});
        object->AddComponent<Image>();
        object->AddComponent<Button>();
        auto labelObject = GameObject::Create("Label");
        labelObject->transform()->SetParent(object->transform(), false);
        auto labelRect = RectTransform::Ensure(*labelObject);
        // Anchors at opposite corners with a zero size delta stretch the label over its whole
        // button.
        labelRect->SetAnchorMin({0, 0});
        labelRect->SetAnchorMax({1, 1});
        labelRect->SetSizeDelta({0, 0});
        auto label = labelObject->AddComponent<Label>();
        label->text = "Level " + std::to_string(i + 1);
        label->fontSize = 20;
        label->alignment = TextAlignmentOptions::Center;
    }
    return canvas;
}

void BM_BuildCanvasGeometry(benchmark::State& state) {
    auto canvas = BuildScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The draw list is made anew on each pass, so collecting the canvas's contents is timed
        // together with batching them.
        CanvasDrawList list(*canvas);
        benchmark::DoNotOptimize(CanvasBatcher::Build(list));
    }
    // Two items per button, its image and its label: 100 buttons count as 200.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    Player::ResetWorld();
}
BENCHMARK(BM_BuildCanvasGeometry)->Arg(20)->Arg(100);

// Asks for the same point on every pass. The canvas is not passed in: the raycaster finds it
// through the engine's own state, so the screen must stay in the world until the loop ends.
void BM_RaycastPointer(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(UIRaycaster::RaycastTop({700, 400}));
    }
    Player::ResetWorld();
}
BENCHMARK(BM_RaycastPointer)->Arg(20)->Arg(100);

void BM_CanvasLayout(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Nothing on the screen changes between passes, so this is the price of a forced update of
        // an unchanged screen.
        Canvas::ForceUpdateCanvases();
    }
    Player::ResetWorld();
}
BENCHMARK(BM_CanvasLayout)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
