#pragma once
// The voxel workshop: the build and paint screen. A child turns, builds and paints a
// voxel model (it starts as the dog), then saves it; the save brings it to life as a
// creature and opens the creations gallery. The start screen opens it with
// SceneManager::LoadScene(WorkshopScene::sceneName).
#include "game/voxel/maker/MakerNames.h"

namespace blockbox {

class WorkshopScene {
public:
    static constexpr const char* sceneName = MakerNames::workshopSceneName;
    // Objects a scripted run can look for.
    static constexpr const char* controllerName = "Workshop";
    static constexpr const char* modelRootName = "ModelRoot";
    static constexpr const char* tutorialName = "WorkshopTutorial";
    static constexpr const char* skipButtonName = "SkipLesson";

    static void Build();
};

// Registers the workshop and the gallery, and makes the workshop's creature entry the one
// the persistent controller spawns.
void RegisterWorkshopContent();

}  // namespace blockbox
