/*
 * Maps unbounded play time onto a clip and fires the events that a stretch of it passes.
 * FireEvents cuts the stretch into pieces that each run in one direction within the clip, and
 * FirePiece fires the events of one piece in play order. Both stop and return false as soon as an
 * event has destroyed the context, so the caller must not touch it after that.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::ClipPlayback {
namespace {

bool Repeats(WrapMode mode) {
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

// A stretch of clip time played in one direction.
struct Piece {
    // Clip seconds, not play time; `end` below `start` means the piece plays backwards.
    double start;
    double end;
    bool includeStart;
};

bool FirePiece(const AnimationClip& clip, const Component& context, const Piece& piece) {
    const auto& events = clip.events();
    bool forward = piece.end >= piece.start;
    // The end counts and the start does not, unless includeStart is set. Steps 0 to 0.5 and 0.5 to
    // 1 therefore fire an event at 0.5 once, in the first step.
    auto passes = [&](double time) {
        if (forward) {
            return (time > piece.start || (piece.includeStart && time == piece.start)) &&
                   time <= piece.end;
        }
        return (time < piece.start || (piece.includeStart && time == piece.start)) &&
               time >= piece.end;
    };
    // Kept only to ask, after each event, whether the context is still alive.
    Ref<Component> self(const_cast<Component*>(&context));
    auto fire = [&](const AnimationEvent& event) {
        GameObject* object = context.gameObjectPtr();
        World::SafeCall(context, [&] {
            // An event may have both a function name and a callback; the message goes first, and
            // the alive check follows both.
            if (!event.functionName.empty()) {
                object->SendMessage(event.functionName);
            }
            if (event.callback) {
                event.callback();
            }
        });
        return self.alive();
    };
    // Copied: an event may change the clip's events.
    std::vector<AnimationEvent> snapshot(events.begin(), events.end());
    if (forward) {
        for (const AnimationEvent& event : snapshot) {
            if (passes(event.time) && !fire(event)) {
                return false;
            }
        }
    } else {
        // Backwards, the last event is passed first. Both loops rely on the clip's events being in
        // ascending time order.
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if (passes(it->time) && !fire(*it)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

float ClipTime(double time, float length, WrapMode mode) {
    // Also keeps fmod below from dividing by zero.
    if (length <= 0.0f) {
        return 0.0f;
    }
    double len = length;
    if (mode == WrapMode::Loop) {
        // fmod keeps the sign of `time`: with a length of 2, -0.5 stays -0.5 and becomes 1.5 after
        // adding the length. A time of exactly 2 gives 0, not the end.
        double wrapped = std::fmod(time, len);
        if (wrapped < 0.0) {
            wrapped += len;
        }
        return static_cast<float>(wrapped);
    }
    if (mode == WrapMode::PingPong) {
        // One cycle is there and back. With a length of 2, time 3 lies on the way back and gives 4
        // - 3 = 1.
        double wrapped = std::fmod(time, 2.0 * len);
        if (wrapped < 0.0) {
            wrapped += 2.0 * len;
        }
        return static_cast<float>(wrapped <= len ? wrapped : 2.0 * len - wrapped);
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}

bool FireEvents(const AnimationClip& clip, const Component& context, double from, double to,
                bool includeStart, WrapMode mode) {
    if (clip.events().empty() || (from == to && !includeStart)) {
        return true;
    }
    double length = clip.length();
    if (!Repeats(mode) || length <= 0.0) {
        // With a length of 1, a step from 0.9 to 1.3 becomes 0.9 to 1 and fires events at the end;
        // the next step, 1.3 to 1.6, shrinks to nothing.
        double start = std::clamp(from, 0.0, length);
        double end = std::clamp(to, 0.0, length);
        // Clamped away entirely: the play time stayed beyond one end of the clip.
        if (start == end && !includeStart) {
            return true;
        }
        return FirePiece(clip, context, {start, end, includeStart});
    }
    // Split the play time at every cycle boundary; a long step passes at most so many.
    constexpr int kMaxCycles = 64;
    bool forward = to >= from;
    double cycleLength = mode == WrapMode::PingPong ? 2.0 * length : length;
    // floor, not a plain cast, so that play time just below 0 belongs to cycle -1 and not to cycle
    // 0.
    long long first = static_cast<long long>(std::floor(from / cycleLength));
    long long last = static_cast<long long>(std::floor(to / cycleLength));
    long long count = std::min<long long>(std::llabs(last - first) + 1, kMaxCycles);
    for (long long i = 0; i < count; ++i) {
        long long cycle = forward ? first + i : first - i;
        double base = static_cast<double>(cycle) * cycleLength;
        // The part of the step inside this cycle, relative to its start. Looping a clip of length
        // 1 from 0.8 to 2.3 gives 0.8 to 1, 0 to 1 and 0 to 0.3.
        double a = std::clamp(from, base, base + cycleLength) - base;
        double b = std::clamp(to, base, base + cycleLength) - base;
        // Later cycles start at a boundary the earlier ones did not fire.
        bool inclusive = i == 0 ? includeStart : true;
        if (mode == WrapMode::Loop) {
            if (!FirePiece(clip, context, {a, b, inclusive})) {
                return false;
            }
            continue;
        }
        // Ping-pong: the first half of a cycle plays forward, the second back.
        auto map = [&](double t) { return t <= length ? t : 2.0 * length - t; };
        // Ordered so that the turn is found in either direction. With a length of 2, playing back
        // from cycle time 3 to 1 maps to clip time 1 up to 2, then 2 down to 1.
        double lo = std::min(a, b);
        double hi = std::max(a, b);
        if (lo < length && hi > length) {
            // Passes the turn at the clip's end.
            Piece first{map(a), length, inclusive};
            // The start is left out because the first piece has already fired events exactly at
            // the turn.
            Piece second{length, map(b), false};
            if (!FirePiece(clip, context, first) || !FirePiece(clip, context, second)) {
                return false;
            }
        } else if (!FirePiece(clip, context, {map(a), map(b), inclusive})) {
            return false;
        }
    }
    return true;
}

}  // namespace engine::ClipPlayback
