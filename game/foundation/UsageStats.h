#pragma once
// A tally of what the player does in the editor, kept in memory for the whole run: pieces
// of each counted kind on the board, choices of each piece-type button, numbered button and
// palette colour, and a smoothed frame rate. Nothing in the game reads it back; the board,
// the rebuild and the template loader keep the piece counts in step, the selection buttons
// count their choices.
//
// One instance lives across scene loads; a later copy destroys its whole object when it
// wakes. The visit counters (type, button and colour counts) are cleared when the editor
// is entered for the first time and again after each visit of the menu scene.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace blockbox {

class UsageStats : public engine::Behaviour {
public:
    static constexpr int kPieceCounters = 28;
    static constexpr int kTypeCounters = 28;
    static constexpr int kButtonCounters = 6;
    static constexpr int kColourCounters = 24;

    // The live instance, null until the first one wakes.
    static engine::Ref<UsageStats> instance;

    float fps = 0.0f;
    std::array<int, kPieceCounters> pieceCounts{};
    float smoothedFrameTime = 0.0f;
    std::array<int, kTypeCounters> typeCounts{};
    std::array<int, kButtonCounters> buttonCounts{};
    std::array<int, kColourCounters> colourCounts{};
    bool visitReset = false;

    void Awake() override;
    void Update() override;

    void ResetPieceCounters();
    // Clears the type, button and colour counts.
    void ResetVisitCounters();
    // Counts a palette colour by its name ("3B"); other names change nothing.
    void CountColour(std::string_view name);

    // ---- counter tables ----
    // The counter a piece kind owns, as the level rebuild counts; -1 for kinds without
    // one (30 to 34, and numbers that are no kind).
    static int PieceCounterOfKind(int kind);
    // The counter a drop or an attach changes for the kind: the kind's own, and for the
    // kinds without one, kind 30 in counter 18 and kinds 31, 32 and 34 in counter 20;
    // kind 33 in none (-1).
    static int PieceCounterOfBoardChange(int kind);
    // The kind whose pieces counter i counts (0 to 27).
    static int KindOfPieceCounter(int counter);
    // The counter of piece-type button b (1 to 28); -1 for other numbers.
    static int TypeCounterOfButton(int button);
    // Colour i (0 to 23) is column i % 8 + 1 of row i / 8: "1A" ... "8C".
    static std::string ColourName(int index);
    // The counter of a colour name, or -1.
    static int ColourCounterOf(std::string_view name);

private:
    bool IsInstance() const { return instance.get() == this; }
};

}  // namespace blockbox
