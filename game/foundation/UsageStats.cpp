/*
 * Keeps tallies in fixed arrays on one surviving object and translates piece kinds, button numbers
 * and colour names into indices of those arrays. Awake settles which copy is the instance, and
 * Update then works for that copy alone, clearing the visit counts by scene name and smoothing the
 * frame time. The static lookups return -1 for whatever has no counter, so a result must be
 * checked before it is used as an index.
 */
#include "game/foundation/UsageStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/foundation/FoundationNames.h"

namespace blockbox {
namespace {

// Counter i counts the pieces of kind kPieceCounterKinds[i].
constexpr std::array<int, UsageStats::kPieceCounters> kPieceCounterKinds = {
    0,  28, 1,  2,  3,  6,  7,  8,  9,   10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 21, 20, 22, 100, 27, 26, 23, 24, 25};

// Button b counts into kTypeButtonCounters[b - 1].
constexpr std::array<int, UsageStats::kTypeCounters> kTypeButtonCounters = {
    0, 2,  4, 3,  9, 10, 11, 12, 13, 14, 15, 16, 6,  17,
    5, 20, 8, 19, 7, 22, 18, 21, 25, 26, 27, 24, 23, 1};

constexpr const char* kRowLetters[] = {FoundationNames::rowLetter0, FoundationNames::rowLetter1,
                                       FoundationNames::rowLetter2};

}  // namespace

engine::Ref<UsageStats> UsageStats::instance;

void UsageStats::Awake() {
    // A later copy returns before it can replace the instance or be marked to outlive its scene.
    if (instance && !IsInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<UsageStats>(this);
    engine::DontDestroyOnLoad(gameObject());
    visitReset = false;
}

void UsageStats::Update() {
    if (!IsInstance()) {
        return;  // a later copy, going with its object at the end of the frame
    }
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // visitReset is a latch: the counts are cleared on the first frame seen in the editor, then
    // left alone until the menu scene releases it. Going from the editor to another scene and back
    // clears nothing.
    if (!visitReset && scene == FoundationNames::editorSceneName) {
        ResetVisitCounters();
        visitReset = true;
    }
    if (visitReset && scene == FoundationNames::menuSceneName) {
        visitReset = false;
    }
    // Each frame moves the average a tenth of the way to the newest frame time. It starts at 0, so
    // fps reads high at first: with steady 0.02 s frames the first value is 0.002, giving 500, and
    // later ones approach 50.
    smoothedFrameTime += (engine::Time::deltaTime() - smoothedFrameTime) * 0.1f;
    fps = smoothedFrameTime > 0.0f ? 1.0f / smoothedFrameTime : 0.0f;
}

void UsageStats::ResetPieceCounters() {
    pieceCounts.fill(0);
}

void UsageStats::ResetVisitCounters() {
    typeCounts.fill(0);
    buttonCounts.fill(0);
    colourCounts.fill(0);
}

void UsageStats::CountColour(std::string_view name) {
    int counter = ColourCounterOf(name);
    if (counter >= 0) {
        ++colourCounts[static_cast<std::size_t>(counter)];
    }
}

int UsageStats::PieceCounterOfKind(int kind) {
    for (int i = 0; i < kPieceCounters; ++i) {
        if (kPieceCounterKinds[static_cast<std::size_t>(i)] == kind) {
            return i;
        }
    }
    return -1;
}

int UsageStats::PieceCounterOfBoardChange(int kind) {
    switch (kind) {
        case 30:
            return PieceCounterOfKind(19);
        case 31:
        case 32:
        case 34:
            return PieceCounterOfKind(20);
        default:
            return PieceCounterOfKind(kind);
    }
}

int UsageStats::KindOfPieceCounter(int counter) {
    if (counter < 0 || counter >= kPieceCounters) {
        return -1;
    }
    return kPieceCounterKinds[static_cast<std::size_t>(counter)];
}

int UsageStats::TypeCounterOfButton(int button) {
    if (button < 1 || button > kTypeCounters) {
        return -1;
    }
    // Buttons count from 1 and the table from 0: button 3 reads entry 2, which is counter 4.
    return kTypeButtonCounters[static_cast<std::size_t>(button - 1)];
}

std::string UsageStats::ColourName(int index) {
    if (index < 0 || index >= kColourCounters) {
        return {};
    }
    // Index 10 gives column 10 % 8 + 1 = 3 and row 10 / 8 = 1, the second row letter.
    return std::to_string(index % 8 + 1) + kRowLetters[index / 8];
}

int UsageStats::ColourCounterOf(std::string_view name) {
    // Comparing against ColourName keeps both directions in agreement; the match is exact,
    // including case.
    for (int i = 0; i < kColourCounters; ++i) {
        if (name == ColourName(i)) {
            return i;
        }
    }
    return -1;
}

}  // namespace blockbox
