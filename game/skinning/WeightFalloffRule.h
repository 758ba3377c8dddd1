#pragma once
// Between two named nodes: the distance over which a node's reach falls to nothing and the
// power of the weight curve.
#include <string>

namespace blockbox {

class WeightFalloffRule {
public:
    std::string firstName;
    std::string secondName;
    float length = 0.0f;
    float power = 0.0f;
    bool oneWay = false;  // matches the names only in the written order
};

}  // namespace blockbox
