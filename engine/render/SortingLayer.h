#pragma once
// Named sorting layers for 2D drawing order: a layer's value orders it, then the
// renderer's sortingOrder. "Default" (id 0) always exists with value 0.
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Sets the layers in drawing order (back to front); "Default" keeps id 0 and sits where
    // it is listed (first when absent).
    static void Define(const std::vector<std::string>& namesInOrder);
    // The id of a layer; an unknown name is added in front of the others (logged once).
    static int NameToID(const std::string& name);
    static std::string IDToName(int id);
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(const std::string& name);
    static bool IsValid(int id);
    static std::vector<std::string> layerNames();
};

}  // namespace engine
