#pragma once
// The voxel workshop: the build and paint screen. A child turns, builds and paints a
// voxel model (it starts as the dog; the toolbar's model buttons swap in the car or the
// robot), then saves it; the save brings it to life as a creature and opens the creations
// gallery. The start screen opens it with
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
    static constexpr const char* hintNames[2] = {"LessonHintWatch", "LessonHintSkip"};
    // Indexed by WorkshopModels::Model.
    static constexpr const char* modelButtonNames[3] = {"DogButton", "CarButton", "RobotButton"};

    static void Build();
    // Opens the build screen on saved model `slot` instead of the dog (a gallery tile's tap).
    static void OpenSavedModel(int slot);

private:
    // The slot the next Build opens; 0: none.
    static inline int openedSlot = 0;
};

// Registers the workshop and the gallery, and makes the workshop's creature entry the one
// the persistent controller spawns.
void RegisterWorkshopContent();

}  // namespace blockbox
