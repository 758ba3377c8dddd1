#pragma once
// A scene for looking at runtime skinning: a two-bone bar bound at run time bends back and
// forth, and a small voxel creature bound to its rig walks on the spot while the weight
// viewer draws the borders between its bones' regions.

namespace blockbox {

class SkinningScene {
public:
    SkinningScene() = delete;

    static constexpr const char* sceneName = "Skinning";
    // Objects a script or test can find.
    static constexpr const char* barName = "Bar";
    static constexpr const char* creatureName = "Creature";
    static constexpr const char* boundMessage = "Skinning: bar and creature bound";

    static void Build();
};

void RegisterSkinningContent();

}  // namespace blockbox
