#pragma once
// The delete badge of a saved tile. Touching it starts the delete mode: the tile rocks, every
// other control of the screen stops taking touches and the confirmation pop-up opens for
// this slot. The pop-up ends the mode through StopWiggle.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/foundation/DeleteModeTarget.h"

namespace blockbox {

class LevelBrowser;
class ScalePopup;

class LevelTileWiggle : public engine::Behaviour, public DeleteModeTarget {
public:
    static constexpr float rockRate = 50.0f;
    static constexpr float rockDegrees = 4.0f;

    void Start() override;
    void Update() override;
    void OnMouseDown() override { LockScreen(); }
    void OnMouseUp() override { StartWiggle(); }

    virtual void LockScreen();
    virtual void StartWiggle();
    void StopWiggle(bool deleteSlot) override;
    // The tile's z angle at `phase` while rocking.
    static float RockAngle(float phase);

    engine::Ref<engine::GameObject> browserObject;
    bool wiggling = false;
    engine::Vector3 baseAngles;
    engine::Ref<engine::GameObject> tilePage;
    engine::Ref<engine::GameObject> stripObject;
    engine::Ref<engine::GameObject> popupObject;
    engine::Ref<engine::GameObject> blocker;
    float phase = 0.0f;
    engine::Quaternion savedRotation = engine::Quaternion::identity();
    engine::Ref<engine::GameObject> modeB, modeA, share;
    engine::Ref<engine::GameObject> scratchButton;

private:
    engine::Transform* Tile() const;
    void SetStripColliders(bool enabled);
    void ArmModes(bool armed);
    void SetScratchBlocked(bool blocked);
};

}  // namespace blockbox
