#pragma once
// A timeline of tweens and callbacks: the engine side of Sequence.
//
// Each item has a start time on the timeline; a tween item plays from its start for
// its own delay, duration and loops. The sequence's duration is the latest end of any
// item or interval. Callbacks fire when the playhead passes their time, in either
// direction (a Yoyo loop plays the timeline backwards), once per pass. A Restart loop
// puts every tween back to its start values before playing again; Incremental loops
// restart like Restart. Sequences do not ease by default (Linear).
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Each returns false (logged) when the item cannot be added.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double time, const std::shared_ptr<TweenCore>& tween);
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double time, std::function<void()> callback);

    // The timeline's length (one loop).
    double timelineLength() const { return length_; }

    void ResetToStart() override;
    void Kill(bool complete) override;
    int KillNested(const Object* object, bool complete) override;

protected:
    void Capture() override;
    void Apply(float eased, int loop) override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        // A callback the playhead is past (in forward terms).
        bool passed = false;
    };

    bool CanAdd(const char* operation, const std::shared_ptr<TweenCore>* tween) const;
    void Place(double start, std::function<void()> callback, std::shared_ptr<TweenCore> tween);
    void Render(double from, double to);
    void ResetItems();

    std::vector<Item> items_;  // by start time, then in the order added
    double length_ = 0.0;
    double lastPlaced_ = 0.0;
    double playhead_ = 0.0;
    int playLoop_ = 0;
    // Render calls in progress (a callback may complete the sequence from inside one).
    int renderDepth_ = 0;
};

}  // namespace engine::detail
