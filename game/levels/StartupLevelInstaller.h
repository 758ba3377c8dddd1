#pragma once
// The start screen's picture: shows two pictures, installs the tutorial level (slot 0) and
// the first level (slot 1) from their level JSON, keeping play counts, and loads the menu
// scene. OpenFirstSlot (the play button) opens slot 1 in the editor.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Texture.h"
#include "game/levels/LevelRecord.h"

namespace engine {
class Transform;
}

namespace blockbox {

class StartupLevelInstaller : public engine::Behaviour {
public:
    static constexpr float pictureSeconds = 2.0f;
    static constexpr int ringSize = 48;
    static constexpr int ringCounterStart = 2;

    void Start() override;
    // Two pictures of two seconds each, InstallLevels, then the menu scene.
    virtual engine::Coroutine InstallRoutine();
    // The two JSON passes (slots 0 and 1), then the closing settings. A level that does
    // not read is skipped with an error; the other pass still runs.
    virtual void InstallLevels();
    // The play button: marks a load, opens slot 1 in the editor.
    virtual void OpenFirstSlot();

    // Installs one level JSON text into a slot as a pass does; false when it did not read.
    static bool InstallJsonLevel(int slot, const std::string& text, int infoValue);
    // The closing settings. The ring counter starts at 2 only for a player whose ring has
    // not been used (lastSlotKey below the ring size); a used ring keeps its counter.
    static void WriteClosingSettings();

    // ---- fields ----
    engine::Ref<engine::Texture> secondPicture;
    engine::Ref<engine::Transform> playButton;
    // Level JSON of slots 0 and 1 (set by the scene; else loaded from the resources).
    std::string tutorialLevelText;
    std::string firstLevelText;
    int passIndex = 0;
    int infoValue = 0;
    // Scene names (set by the scene).
    std::string menuSceneName;
    std::string editorSceneName;
};

}  // namespace blockbox
