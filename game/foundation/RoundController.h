#pragma once
// The guided round, on the editor's manager object: BeginRound puts the tutorial hand up
// and plays it while the child's own input waits (`roundPlaying`); SkipRound resets it;
// EndRound, called by the hand, hands the board back and lets the level store open the
// slot (`readyToOpen`).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class EditorState;

class RoundController : public engine::Behaviour {
public:
    // Where the hand appears.
    static constexpr engine::Vector3 handStart{0.26f, 5.23f, 0.76f};

    void Start() override;
    // ---- virtual operations, in slot order ----
    virtual void BeginRound();
    virtual void SkipRound();
    virtual void EndRound();

    // ---- fields ----
    engine::Ref<engine::Prefab> roundPrefab;
    engine::Ref<engine::GameObject> roundInstance;
    std::vector<engine::Ref<engine::GameObject>> placedPieces;
    engine::Ref<EditorState> editorState;
};

}  // namespace blockbox
