/*
 * Keeps one program-wide list of sorting layers, in drawing order, and translates between a
 * layer's name, its id and its value. An id stays with its name from one Define to the next that
 * lists it, while a value is a position relative to Default and can change when Define reorders
 * the list.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

namespace {
struct Layer {
    std::string name;
    int id;
};
// In drawing order.
std::vector<Layer>& layers() {
    static std::vector<Layer> list{{"Default", 0}};
    return list;
}
// Starts at 1 because 0 belongs to Default; ids are handed out upwards and not reused.
int& nextId() {
    static int id = 1;
    return id;
}
}  // namespace

void SortingLayer::Define(const std::vector<std::string>& namesInOrder) {
    std::vector<Layer> defined;
    auto& current = layers();
    bool hasDefault = false;
    for (const std::string& layerName : namesInOrder) {
        // A repeated name counts once, at its first position.
        if (std::any_of(defined.begin(), defined.end(),
                        [&](const Layer& l) { return l.name == layerName; })) {
            continue;
        }
        auto existing = std::find_if(current.begin(), current.end(),
                                     [&](const Layer& l) { return l.name == layerName; });
        // A known name keeps its id, so ids held elsewhere survive a reorder. On a fresh list,
        // Back, Default, Front get ids 1, 0, 2 and values -1, 0, 1.
        int id = layerName == "Default" ? 0 : existing != current.end() ? existing->id : nextId()++;
        hasDefault |= id == 0;
        defined.push_back({layerName, id});
    }
    if (!hasDefault) {
        defined.insert(defined.begin(), {"Default", 0});
    }
    current = std::move(defined);
}

int SortingLayer::NameToID(const std::string& layerName) {
    auto& list = layers();
    for (const Layer& layer : list) {
        if (layer.name == layerName) {
            return layer.id;
        }
    }
    // Tested after the search, so an empty name means Default unless a layer has that name.
    if (layerName.empty()) {
        return 0;
    }
    Debug::LogWarning("SortingLayer: '" + layerName + "' was not defined; adding it in front");
    list.push_back({layerName, nextId()++});
    return list.back().id;
}

std::string SortingLayer::IDToName(int id) {
    for (const Layer& layer : layers()) {
        if (layer.id == id) {
            return layer.name;
        }
    }
    return "";
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& list = layers();
    int defaultIndex = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == 0) {
            defaultIndex = static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) {
            return static_cast<int>(i) - defaultIndex;
        }
    }
    // An unknown id sorts like Default.
    return 0;
}

int SortingLayer::GetLayerValueFromName(const std::string& layerName) {
    return GetLayerValueFromID(NameToID(layerName));
}

bool SortingLayer::IsValid(int id) {
    const auto& list = layers();
    return std::any_of(list.begin(), list.end(), [id](const Layer& l) { return l.id == id; });
}

std::vector<std::string> SortingLayer::layerNames() {
    std::vector<std::string> names;
    for (const Layer& layer : layers()) {
        names.push_back(layer.name);
    }
    return names;
}

}  // namespace engine
