#pragma once
// Runs once per device: writes the first-run defaults and installs the seven starter-level
// texts into slots 1 to 8 (7 twice) and a spare copy of the first into slot -3, moving an
// older level out of slot 8 first. The defaults-installed flag is written only after every
// pass has run; a starter text that does not read is skipped with an error and the other
// passes still run.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/levels/LevelRecord.h"

namespace blockbox {

class PredefinedLevelInstaller : public engine::Behaviour {
public:
    static constexpr int starterCount = 7;
    static constexpr int ringSize = 48;
    static constexpr int ringCounterStart = 8;

    void Start() override;
    void Update() override {}
    // Nothing when the defaults are installed; else the defaults, then the levels.
    virtual void InstallDefaults();
    // The nine passes; true when every starter text read.
    virtual bool InstallPredefinedLevels();

    // The slot and the starter text (1 to 7) of pass 1 to 9.
    static int SlotOfPass(int pass);
    static int AssetOfPass(int pass);
    // Moves an older slot-8 level (and its thumbnail file) to lastSlotKey + 1 when slot 8
    // has a count and the legacy count is at least 1; past the ring, to the first free slot
    // from 9. True when slot 8 may take its starter level (nothing to move, or moved);
    // false when no slot was free and the older level stays.
    static bool MigrateSlot8();

    // ---- fields ----
    LevelRecord record;
    int slot = 0;
    int count = 0;
    // Starter level texts 1 to 7 (set by the scene; else loaded from the resources).
    std::array<std::string, starterCount> starterTexts;
};

}  // namespace blockbox
