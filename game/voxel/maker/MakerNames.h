#pragma once
// Literal names of the voxel maker's screens: settings keys, scenes, files and the guide
// character's controllers, states, texts and resources.
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

class MakerNames {
public:
    MakerNames() = delete;

    // ---- saved models (the foundation reads these too, so they live there) ----
    static constexpr const char* savedModelCountKey = FoundationMediaNames::savedModelCountKey;
    static constexpr const char* modelCategoryKey = FoundationMediaNames::modelCategoryKey;

    // ---- model saves ----
    // Part keys: prefix + slot + part name. The first prefix is also the name of the
    // physics layer the model's chunk colliders lie on.
    static constexpr const char* partKeyPrefix = "VoxelModel";
    static constexpr int modelLayer = 9;
    static constexpr const char* secondCategoryPrefix = "VoxelStamp";
    static constexpr const char* secondCategorySlotKey = "VoxelStampSlot";
    static constexpr const char* typedDataKeys[3] = {"TypedModel1", "TypedModel2", "TypedModel3"};
    static constexpr const char* typedMarkerKeys[3] = {"TypedModel1Saved", "TypedModel2Saved",
                                                       "TypedModel3Saved"};
    static constexpr const char* typedMarkerKey = "TypedModelSaved";
    static constexpr const char* markerText = "true";
    // The record's one member.
    static constexpr const char* recordMember = "data";
    // A part volume of this name is never loaded from a save.
    static constexpr const char* fixedPartName = "Fixed";
    static constexpr int maxSavedModels = FoundationMediaNames::maxSavedModels;

    // ---- thumbnails ----
    static constexpr const char* thumbnailFolderA = FoundationMediaNames::modelPictureFolder;
    static constexpr const char* thumbnailFolderB = "/StampPictures/";
    static constexpr const char* thumbnailExtension = FoundationMediaNames::modelPictureExtension;
    static constexpr const char* predefinedThumbnailKeys[3] = {
        "PredefinedThumb1", "PredefinedThumb2", "PredefinedThumb3"};
    static constexpr int thumbnailSize = 256;

    // ---- build screen ----
    static constexpr const char* workshopSceneName = "VoxelWorkshop";
    static constexpr const char* orbitTargetName = "OrbitTarget";
    static constexpr const char* scrollAxisName = "Mouse ScrollWheel";
    static constexpr const char* savingText = "Saving your model...";
    static constexpr const char* finishedKey = "WorkshopFinished";
    static constexpr const char* introTrigger = "Intro";
    static constexpr const char* tutorialDoneKey = "WorkshopTutorialDone";
    static constexpr const char* tutorialSavedKey = "WorkshopTutorialSaved";

    // ---- creations gallery ----
    static constexpr const char* gallerySceneName = "CreationsGallery";
    // Settings bools OpenGallery sets: A in the first model category, B in the second.
    static constexpr const char* galleryOpenedKeyA = "GalleryOpenedA";
    static constexpr const char* galleryOpenedKeyB = "GalleryOpenedB";

    // ---- animated creature ----
    // The persistent controller's default creature holder and the child that carries the
    // creature.
    static constexpr const char* creatureEntryName = "CreatureEntry";
    static constexpr const char* creatureObjectName = "Creature";
    // Animator bools: the first is pulsed while the model is rebuilt, the second is set
    // once the creature stands skinned.
    static constexpr const char* creatureRebuildBool = "Rebuild";
    static constexpr const char* creatureSkinnedBool = "Skinned";

    // ---- screenshots ----
    static constexpr const char* screenshotManagerObjectName = "ScreenshotManager";
    // StartCaptureAndSaveJpg writes persistent data folder + folder + name + extension.
    static constexpr const char* screenshotFolder = "/Screenshots/";
    static constexpr const char* screenshotExtension = ".jpg";
    static constexpr int screenshotJpegQuality = 75;

    // ---- guide character ----
    // Say's controller names; any other name picks the plain talking controller.
    static constexpr const char* guideWaveControllerName = "Wave";
    static constexpr const char* guideCheerControllerName = "Cheer";
    static constexpr const char* guideThinkControllerName = "Think";
    // Animator states every guide controller has.
    static constexpr const char* guideIdleState = "Idle";
    static constexpr const char* guideTalkState = "Talk";
    // Played by Say on the level list browser's screen.
    static constexpr const char* guideBrowserState = "Point";
    // The level list browser's greeting, and the bubble picture shown with it.
    static constexpr const char* browserGreetingMessage = "BrowserGreeting";
    static constexpr const char* greetingBubblePath = "Guide/GreetingBubble";
    static constexpr const char* bubblePath = "Guide/Bubble";
    // Bubble texts when tapped.
    static constexpr const char* browserTapText = "Tap a picture to build it again!";
    static constexpr const char* editorGreetingKey = FoundationNames::editorGreetingKey;
    static constexpr const char* editorResponseText = "Tap a block to add another one!";
    static constexpr const char* editorSecondMessage = "EditorPaintHint";
    static constexpr const char* editorSecondText = "Pick a colour, then tap a block!";
    static constexpr const char* guideDismissMessage = "GuideCharacter: dismissed";
};

}  // namespace blockbox
