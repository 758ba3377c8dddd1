#pragma once
// Carries the sources' reach across one job's points sweep after sweep, on a compact copy
// of what the sweeps read and write: per point its stamp and change count (read for every
// neighbour, so kept in arrays of their own), its power and the (node, reach, rate) of its
// influences in influence order, inline for up to three influences. Written back into the
// points when the sweeps end.
//
// Expects what the weights stage leaves: a node has reach above 0 at a point exactly when
// it is among the point's influences, each listed once.
#include <cstdint>
#include <vector>

#include "game/skinning/MeshPoint.h"
#include "game/skinning/NeighbourTable.h"

namespace blockbox {

class ReachSpreader {
public:
    static constexpr int kNeverReached = 2147483647;
    static constexpr int kRetired = kNeverReached - 1;

    explicit ReachSpreader(const std::vector<MeshPoint>& points);

    // One sweep at the given wave; true when any point changed or was newly reached.
    bool Sweep(int wave);
    void WriteBack(std::vector<MeshPoint>& points) const;

private:
    struct Entry {
        int node;
        float reach;
        float rate;
    };
    static constexpr int kInline = 3;
    struct State {
        float power;
        int count;
        int overflow;  // first entry in overflow_ once count passes kInline
        Entry entries[kInline];
    };

    Entry* EntriesOf(State& s) { return s.count <= kInline ? s.entries : &overflow_[s.overflow]; }
    const Entry* EntriesOf(const State& s) const {
        return s.count <= kInline ? s.entries : &overflow_[s.overflow];
    }
    void Append(State& s, const Entry& entry);
    bool Pull(int at, int from, float distance);
    void Mark(int i) { marks_[i >> 6] |= std::uint64_t{1} << (i & 63); }

    int nodeCount_;
    NeighbourTable neighbours_;
    std::vector<int> stamps_;
    std::vector<int> changes_;
    std::vector<State> states_;
    std::vector<Entry> overflow_;   // blocks of nodeCount_ entries
    std::vector<float> distance_;   // per neighbour entry, measured once
    std::vector<int> seenChanges_;  // per neighbour entry: the change count last pulled
    std::vector<int> pulling_;
    std::vector<std::uint64_t> marks_;
};

}  // namespace blockbox
