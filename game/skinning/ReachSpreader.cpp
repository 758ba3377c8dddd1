/*
 * Relaxes reach over the mesh: a point takes over a neighbour's reach, less what the distance
 * between them costs, wherever that beats its own. The constructor makes the compact copy, Sweep
 * is called with a higher wave each time until it returns false, and WriteBack stores the result.
 * Stamps decide who pulls in a sweep, change counts which pulls can be skipped. Sweeps update in
 * place and in index order, so they stay on one thread.
 */
#include "game/skinning/ReachSpreader.h"

#include <algorithm>

#include "game/skinning/ParallelRanges.h"

namespace blockbox {

using namespace engine;

namespace {

constexpr std::size_t kPointsPerRange = 4096;

}  // namespace

ReachSpreader::ReachSpreader(const std::vector<MeshPoint>& points)
    : nodeCount_(points.empty() ? 0 : static_cast<int>(points.front().reach.size())),
      neighbours_(points) {
    const int count = static_cast<int>(points.size());
    states_.resize(count);
    stamps_.resize(count);
    changes_.assign(count, 0);
    // Points are copied side by side; the few with more influences than fit inline take
    // their overflow blocks afterwards, one after another.
    std::vector<Vector3> positions(points.size());
    // Flags are char because ranges write neighbouring ones at the same time, and a vector of bool
    // would pack them into shared words.
    std::vector<char> overflowing(points.size(), 0);
    ParallelRanges::Run(points.size(), kPointsPerRange, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const MeshPoint& p = points[i];
            State& s = states_[i];
            positions[i] = p.position;
            stamps_[i] = p.passStamp;
            s.power = p.falloffPower;
            s.count = 0;
            s.overflow = 0;
            if (p.influences.size() > static_cast<std::size_t>(kInline)) {
                overflowing[i] = 1;
                continue;
            }
            for (int k : p.influences) {
                s.entries[s.count++] = {k, p.reach[k], p.falloffRate[k]};
            }
        }
    });
    for (int i = 0; i < count; ++i) {
        if (overflowing[i]) {
            for (int k : points[i].influences) {
                Append(states_[i], {k, points[i].reach[k], points[i].falloffRate[k]});
            }
        }
        if (stamps_[i] < kRetired) {
            pulling_.push_back(i);
        }
    }
    distance_.resize(neighbours_.EntryCount());
    ParallelRanges::Run(points.size(), kPointsPerRange, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const int last = neighbours_.First(static_cast<int>(i) + 1);
            for (int e = neighbours_.First(static_cast<int>(i)); e < last; ++e) {
                distance_[e] = Vector3::Distance(positions[i], positions[neighbours_.At(e)]);
            }
        }
    });
    // Change counts start at 0, so -1 lets the first pull from each neighbour through.
    seenChanges_.assign(neighbours_.EntryCount(), -1);
    marks_.assign((points.size() + 63) / 64, 0);
}

// The fourth entry moves a point out of its inline slots: the three are copied to a new block, the
// fourth lands behind them, and count 4 makes EntriesOf read the block. A block has room for every
// node, so it never grows as long as no node is listed twice. The resize can move overflow_, so
// pointers from EntriesOf do not survive a call.
void ReachSpreader::Append(State& s, const Entry& entry) {
    if (s.count < kInline) {
        s.entries[s.count++] = entry;
        return;
    }
    if (s.count == kInline) {
        s.overflow = static_cast<int>(overflow_.size());
        overflow_.resize(overflow_.size() + std::max(nodeCount_, kInline + 1));
        std::copy(s.entries, s.entries + kInline, &overflow_[s.overflow]);
    }
    overflow_[s.overflow + s.count++] = entry;
}

bool ReachSpreader::Pull(int at, int from, float d) {
    // As MeshPoint::PullFrom, on the compact copy.
    State& p = states_[at];
    const State& other = states_[from];
    bool changed = false;
    for (int e = 0; e < other.count; ++e) {
        // Read again each time: growing p may move the overflow entries.
        const Entry source = EntriesOf(other)[e];
        // With reach 1, rate 0.25 and distance 2 the neighbour offers 0.5, which raises an own
        // reach of 0.4 but not one of 0.6. Offers of zero or less, and NaN, are dropped.
        const float g = source.reach - d * source.rate;
        if (!(g > 0.0f)) {
            continue;
        }
        Entry* own = EntriesOf(p);
        Entry* found = nullptr;
        for (int f = 0; f < p.count; ++f) {
            if (own[f].node == source.node) {
                found = &own[f];
                break;
            }
        }
        if (found) {
            if (g > found->reach) {
                found->reach = g;
                found->rate = source.rate;
                // Averaged once per raised entry: with powers 2 and 4, two raises in one pull give
                // 3 and then 3.5. A newly added node takes the neighbour's power outright.
                p.power = (p.power + other.power) * 0.5f;
                changed = true;
            }
        } else {
            Append(p, {source.node, g, source.rate});
            p.power = other.power;
            changed = true;
        }
    }
    return changed;
}

bool ReachSpreader::Sweep(int wave) {
    // Only sources and the points they reached pull, in index order: those whose stamp is
    // below the wave. A pull from a neighbour unchanged since this point last pulled from
    // it changes nothing (reach only grows), so it is skipped.
    bool sweepChanged = false;
    for (int i : pulling_) {
        Mark(i);
        // A point stamped earlier in this same sweep waits for the next one, and the mark above
        // keeps it in the list. Waves must therefore rise from call to call, starting above the
        // sources' stamp.
        if (stamps_[i] >= wave) {
            continue;
        }
        const int first = neighbours_.First(i);
        const int last = neighbours_.First(i + 1);
        bool changed = false;
        for (int e = first; e < last; ++e) {
            const int n = neighbours_.At(e);
            if (seenChanges_[e] == changes_[n]) {
                continue;
            }
            seenChanges_[e] = changes_[n];
            // Pull stands first so that the short circuit cannot skip it.
            changed = Pull(i, n, distance_[e]) || changed;
        }
        if (changed) {
            ++changes_[i];
            for (int e = first; e < last; ++e) {
                const int n = neighbours_.At(e);
                stamps_[n] = wave;
                Mark(n);
            }
            sweepChanged = true;
        } else {
            // Retired until a neighbour changes and stamps it again. Neighbours never reached are
            // still woken, which is how the reach of a source that gains nothing itself gets taken
            // up.
            stamps_[i] = kRetired;
            for (int e = first; e < last; ++e) {
                const int n = neighbours_.At(e);
                if (stamps_[n] == kNeverReached) {
                    stamps_[n] = wave;
                    Mark(n);
                    sweepChanged = true;
                }
            }
        }
    }
    // The next sweep's pullers: the marked points still below retired, in index order.
    pulling_.clear();
    for (std::size_t w = 0; w < marks_.size(); ++w) {
        // Each round clears the lowest set bit, so indices come out rising and once each: bit 5 of
        // word 1 is point 69.
        for (std::uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1) {
            const int i = static_cast<int>(w * 64) + __builtin_ctzll(bits);
            if (stamps_[i] < kRetired) {
                pulling_.push_back(i);
            }
        }
        marks_[w] = 0;
    }
    return sweepChanged;
}

// Needs the points the constructor read, with their influences unchanged: entries keep their order
// and new ones are only appended, so those past the old influence count are the ones to add.
void ReachSpreader::WriteBack(std::vector<MeshPoint>& points) const {
    ParallelRanges::Run(points.size(), kPointsPerRange, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            MeshPoint& p = points[i];
            const State& s = states_[i];
            const Entry* entries = EntriesOf(s);
            for (int e = static_cast<int>(p.influences.size()); e < s.count; ++e) {
                p.influences.push_back(entries[e].node);
            }
            for (int e = 0; e < s.count; ++e) {
                p.reach[entries[e].node] = entries[e].reach;
                p.falloffRate[entries[e].node] = entries[e].rate;
            }
            p.falloffPower = s.power;
            p.passStamp = stamps_[i];
        }
    });
}

}  // namespace blockbox
