#pragma once
// One transform of the rig, captured when the binder is made: later movement of the rig
// does not change it.
#include <string>
#include <vector>

#include "engine/core/Transform.h"

namespace blockbox {

class RigNode {
public:
    explicit RigNode(const engine::Ref<engine::Transform>& source);

    engine::Ref<engine::Transform> transform;
    engine::Vector3 position;
    engine::Quaternion rotation;
    std::string name;
    std::string lowerName;
    const RigNode* parent = nullptr;
    std::vector<const RigNode*> children;
    int childCount = 0;
    engine::Matrix4x4 worldToLocal;
    engine::Vector3 lossyScale;

    // Finds parent and children among the nodes (the first node of each transform).
    void Link(const std::vector<RigNode>& nodes);
    const RigNode* GetChild(int i) const { return children.at(i); }
};

// Ordinal lower case of ASCII letters (rig names are compared this way).
std::string LowerCase(const std::string& text);

}  // namespace blockbox
