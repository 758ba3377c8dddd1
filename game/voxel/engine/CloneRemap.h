#pragma once
// Points a reference at its copy when the object it names was cloned with it.
#include "engine/core/Component.h"

namespace blockbox {

template <class T>
void RemapToClone(engine::Ref<T>& reference, const engine::CloneMap& map) {
    auto copy = map.find(reference.raw());
    if (reference && copy != map.end()) {
        reference = engine::Ref<T>(dynamic_cast<T*>(copy->second));
    }
}

}  // namespace blockbox
