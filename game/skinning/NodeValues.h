#pragma once
// One float per rig node, kept inside its owner for rigs of up to `inlineNodes` nodes (a
// point's reach and falloff are read at every pull from a neighbour: next to the point
// they cost no extra cache miss and no allocation), on the heap for larger rigs.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace blockbox {

class NodeValues {
public:
    static constexpr std::size_t inlineNodes = 24;

    void assign(std::size_t count, float value) {
        size_ = count;
        if (count > inlineNodes) {
            heap_.assign(count, value);
        } else {
            heap_.clear();
            std::fill_n(inline_, count, value);
        }
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    float& operator[](std::size_t i) { return data()[i]; }
    const float& operator[](std::size_t i) const { return data()[i]; }
    float* begin() { return data(); }
    float* end() { return data() + size_; }
    const float* begin() const { return data(); }
    const float* end() const { return data() + size_; }

private:
    float* data() { return size_ > inlineNodes ? heap_.data() : inline_; }
    const float* data() const { return size_ > inlineNodes ? heap_.data() : inline_; }

    std::size_t size_ = 0;
    float inline_[inlineNodes] = {};
    std::vector<float> heap_;
};

}  // namespace blockbox
