#pragma once
// A row of small numbered tiles along the bottom of the browser with a marker that follows
// the tile page sideways. Built on its first frame; a new count needs a new scene.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class LevelTileStrip : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    virtual void LayoutStripTiles();
    virtual void BuildStripTiles();
    virtual void FollowPage();

    bool needsBuild = true;
    std::vector<engine::Ref<engine::GameObject>> stripTiles;
    engine::Ref<engine::GameObject> marker;
    engine::Ref<engine::GameObject> tilePage;
    int stripCount = 0;
    float followFactor = 0.0f;
    float firstX = 0.0f;
    float lastX = 0.0f;
};

}  // namespace blockbox
