#pragma once
// What RoundController plays: the tutorial on the round's prefab (the board implements
// it). StartRound runs the round on its own object; ResetTutorial stops it early. Either
// way it ends by calling RoundController::EndRound.
namespace blockbox {

class GuidedRound {
public:
    virtual ~GuidedRound() = default;
    virtual void StartRound() = 0;
    virtual void ResetTutorial() = 0;
};

}  // namespace blockbox
