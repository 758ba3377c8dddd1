/*
 * Keeps items sorted by start time and turns eased progress into playhead moves over them.
 * Building calls pass CanAdd, then Place or a change of length, and keep the base's duration equal
 * to the timeline length, since TweenCore works out loops and the end from it. Once playing,
 * TweenCore calls Apply, which finishes passed loops and then calls Render to position the tweens
 * and fire crossed callbacks. Callbacks may kill the sequence from inside Render, so items are
 * cleared only when no Render is running.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine::detail {

SequenceCore::SequenceCore() {
    // Replaces the default ease set by TweenCore, which would otherwise bend the timing of the
    // whole timeline.
    ease = Ease::Linear;
}

// ---- building -----------------------------------------------------------------------

bool SequenceCore::CanAdd(const char* operation, const std::shared_ptr<TweenCore>* tween) const {
    std::string where = std::string("Sequence.") + operation + ": ";
    if (killed()) {
        Debug::LogError(where + "the sequence was killed");
        return false;
    }
    if (started()) {
        Debug::LogError(where + "the sequence has already started; build it before it plays");
        return false;
    }
    // A null pointer means the operation adds no tween, so the checks on the sequence are enough.
    // A pointer to an empty shared_ptr is different: that is a dead handle, refused below.
    if (!tween) {
        return true;
    }
    const std::shared_ptr<TweenCore>& t = *tween;
    if (!t || t->killed()) {
        Debug::LogError(where + "the tween is not active (killed, finished or never made)");
        return false;
    }
    // Holding itself would make an ownership cycle, and playing it would recurse without end.
    if (t.get() == this) {
        Debug::LogError(where + "a sequence cannot contain itself");
        return false;
    }
    // Two sequences would each move the same tween to their own time.
    if (t->nested()) {
        Debug::LogError(where + "the tween is already in a sequence");
        return false;
    }
    if (t->started()) {
        Debug::LogError(where + "the tween has already started playing on its own");
        return false;
    }
    // Its span is infinite, so the timeline would have no end and nothing could be appended after
    // it.
    if (t->infinite()) {
        Debug::LogError(where + "a tween that loops forever cannot be placed in a sequence");
        return false;
    }
    return true;
}

// Adds one item, either a tween or a callback, and grows the timeline if the item ends later than
// the rest. With length 1.0, appending a tween with delay 0.1 and span 0.4 starts it at 1.0 and
// makes the length 1.5. The span is read now, so the tween must be set up beforehand.
void SequenceCore::Place(double start, std::function<void()> callback,
                         std::shared_ptr<TweenCore> tween) {
    if (tween) {
        tween->MarkNested();
        length_ = std::max(length_, start + tween->placedSpan());
    } else {
        length_ = std::max(length_, start);
    }
    // upper_bound places the item after others with the same start, so ties play in the order they
    // were added.
    auto at = std::upper_bound(items_.begin(), items_.end(), start,
                               [](double time, const Item& item) { return time < item.start; });
    items_.insert(at, Item{start, std::move(tween), std::move(callback)});
    lastPlaced_ = start;
    duration = static_cast<float>(length_);
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd("Append", &tween)) {
        return false;
    }
    Place(length_, nullptr, tween);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd("Join", &tween)) {
        return false;
    }
    // Uses the start of the last placed item, not its end. Intervals place no item, so a Join
    // after AppendInterval still lines up with the item before the interval.
    Place(lastPlaced_, nullptr, tween);
    return true;
}

bool SequenceCore::Insert(double time, const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd("Insert", &tween)) {
        return false;
    }
    Place(std::max(time, 0.0), nullptr, tween);
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd("Prepend", &tween)) {
        return false;
    }
    // Everything moves by the new tween's delay plus span, which keeps the sort order. Items at 0
    // and 1.0 move to 0.5 and 1.5 for a tween that takes 0.5. Place then sees the length already
    // grown.
    double shift = tween->placedSpan();
    for (Item& item : items_) {
        item.start += shift;
    }
    length_ += shift;
    Place(0.0, nullptr, tween);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanAdd("AppendInterval", nullptr)) {
        return false;
    }
    // Negative intervals count as zero, so the timeline never shrinks. No item is stored; a
    // trailing interval shows only in the length.
    length_ += std::max(seconds, 0.0);
    duration = static_cast<float>(length_);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanAdd("PrependInterval", nullptr)) {
        return false;
    }
    seconds = std::max(seconds, 0.0);
    for (Item& item : items_) {
        item.start += seconds;
    }
    length_ += seconds;
    duration = static_cast<float>(length_);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    if (!CanAdd("AppendCallback", nullptr)) {
        return false;
    }
    Place(length_, std::move(callback), nullptr);
    return true;
}

bool SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    if (!CanAdd("InsertCallback", nullptr)) {
        return false;
    }
    Place(std::max(time, 0.0), std::move(callback), nullptr);
    return true;
}

// ---- playing ------------------------------------------------------------------------

void SequenceCore::Capture() {
    playhead_ = 0.0;
    playLoop_ = 0;
}

// Moves all items to time `to`; `from` only gives the direction. Equal times count as forward, so
// a callback at 0 fires on the first render at 0.
void SequenceCore::Render(double from, double to) {
    bool forward = to >= from;
    auto visit = [&](Item& item) {
        if (item.tween) {
            // Converts timeline time to the tween's own time after its delay. At 1.5, an item
            // starting at 1.0 with delay 0.2 is sent to 0.3. Negative results are for GotoTime to
            // handle.
            item.tween->GotoTime(to - item.start - item.tween->delay);
            return;
        }
        // A callback fires when the playhead crosses it, either way. It is marked first,
        // so one that completes the sequence (playing the rest at once) is not run again.
        bool crossed = forward ? !item.passed && item.start <= to : item.passed && item.start >= to;
        if (!crossed) {
            return;
        }
        item.passed = forward;
        if (item.callback) {
            // Its own copy: the callback may end the sequence and so its item.
            std::function<void()> callback = item.callback;
            Call(callback);
        }
    };
    // Items do not change once playing; a Kill from a callback leaves them until the
    // walk is over.
    ++renderDepth_;
    // Backwards goes latest first, so when tweens share a value, the earliest one has the last
    // word, as it had on the way forward.
    if (forward) {
        for (std::size_t i = 0; i < items_.size() && !killed(); ++i) {
            visit(items_[i]);
        }
    } else {
        for (std::size_t i = items_.size(); i-- > 0 && !killed();) {
            visit(items_[i]);
        }
    }
    --renderDepth_;
    // Only the outermost Render clears the items; an inner one would pull them from under the walk
    // that is still going on.
    if (killed() && renderDepth_ == 0) {
        items_.clear();
    }
}

void SequenceCore::ResetItems() {
    // Latest first, so a value two tweens share ends at the earlier one's start.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) {
            it->tween->ResetToStart();
        }
        it->passed = false;
    }
}

// Catches up whole loops before showing the current position. In a 2 s Restart timeline, a step
// from loop 0 to loop 1 at 0.25 plays to 2.0, resets the items, then plays from 0 to 0.5. For
// Yoyo, `eased` is already mirrored, so the same step plays to 2.0 and then back to 1.5.
void SequenceCore::Apply(float eased, int loop) {
    double now = static_cast<double>(eased) * length_;
    // A long step may pass several loops; each is played out (a few at most, to bound
    // the work).
    constexpr int kMaxLoopsPerStep = 8;
    // From loop 0 to loop 20, counting resumes at 12: loops 12 to 19 are played out, then loop 20
    // is shown. Callbacks of the skipped loops do not fire.
    if (loop - playLoop_ > kMaxLoopsPerStep) {
        playLoop_ = loop - kMaxLoopsPerStep;
    }
    // The playhead moves before the items play, so a callback that completes the
    // sequence from inside plays on from there.
    auto playTo = [&](double to) {
        double from = playhead_;
        playhead_ = to;
        Render(from, to);
    };
    while (playLoop_ < loop && !killed()) {
        bool backwards = loopType == LoopType::Yoyo && playLoop_ % 2 == 1;
        playTo(backwards ? 0.0 : length_);
        if (killed()) {
            return;
        }
        ++playLoop_;
        // A Yoyo loop starts where the last one ended, so it needs no reset; the others jump back
        // to the beginning.
        if (loopType != LoopType::Yoyo) {
            ResetItems();
            playhead_ = 0.0;
        }
    }
    if (!killed()) {
        playTo(now);
    }
}

// Replaces the base version, which would go through Apply and Render and could fire callbacks.
// This only restores values and forgets the position.
void SequenceCore::ResetToStart() {
    if (started()) {
        ResetItems();
    }
    playhead_ = 0.0;
    playLoop_ = 0;
    MarkAtStart();
}

void SequenceCore::Kill(bool complete) {
    if (killed()) {
        return;
    }
    // The base goes first, because completing plays the rest of the timeline and needs the inner
    // tweens alive. They are then ended without completion, so their OnComplete is not forced.
    TweenCore::Kill(complete);
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->Kill(false);
        }
    }
    if (renderDepth_ == 0) {
        items_.clear();
    }
}

// A tween that matches is killed whole, and a nested sequence that does not match is searched
// inside. Killed tweens stay in the list, where GotoTime ignores them, so later items keep their
// times.
int SequenceCore::KillNested(const Object* object, bool complete) {
    int count = 0;
    for (Item& item : items_) {
        if (!item.tween || item.tween->killed()) {
            continue;
        }
        if (item.tween->TargetIs(object)) {
            item.tween->Kill(complete);
            ++count;
        } else {
            count += item.tween->KillNested(object, complete);
        }
    }
    return count;
}

}  // namespace engine::detail
