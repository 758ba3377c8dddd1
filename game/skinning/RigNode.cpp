/*
 * Takes a snapshot of a rig transform's pose, name and matrix, then ties the snapshots together by
 * comparing transform pointers.
 */
#include "game/skinning/RigNode.h"

#include "engine/core/GameObject.h"

namespace blockbox {

using namespace engine;

// Bytes outside A to Z pass through unchanged, whatever the locale.
std::string LowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

RigNode::RigNode(const Ref<Transform>& source)
    : transform(source),
      position(source->position()),
      rotation(source->rotation()),
      name(source->gameObjectPtr()->name),
      lowerName(LowerCase(name)),
      worldToLocal(source->worldToLocalMatrix()),
      lossyScale(source->lossyScale()) {}

// Keeps pointers to elements of nodes, so the vector must be complete and must not reallocate
// afterwards. A parent outside the list becomes null, and children outside it are left out.
void RigNode::Link(const std::vector<RigNode>& nodes) {
    auto nodeOf = [&nodes](const Transform* t) -> const RigNode* {
        for (const RigNode& node : nodes) {
            if (node.transform.get() == t) {
                return &node;
            }
        }
        return nullptr;
    };
    const Transform* own = transform.get();
    parent = own->parentPtr() ? nodeOf(own->parentPtr()) : nullptr;
    children.clear();
    for (const Transform* child : own->children()) {
        if (const RigNode* node = nodeOf(child)) {
            children.push_back(node);
        }
    }
    childCount = static_cast<int>(children.size());
}

}  // namespace blockbox
