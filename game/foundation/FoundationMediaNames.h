#pragma once
// Literal names of the foundation's sounds, pop-up and image helpers, and the two names of
// the voxel maker's saved models that the foundation reads too (the maker writes them;
// it lies above the foundation, so they are kept here and the maker refers to them).
#include "game/foundation/FoundationNames.h"

namespace blockbox {

class FoundationMediaNames {
public:
    FoundationMediaNames() = delete;

    // ---- sound effects (registered as resources by SoundEffects) ----
    static constexpr const char* selectClearSoundPath = "Sounds/SelectClear";
    static constexpr const char* pieceSoundPath = "Sounds/Piece";
    static constexpr const char* saveSoundPath = "Sounds/Save";
    static constexpr const char* clickSoundPath = "Sounds/Click";
    static constexpr const char* popupSoundPath = "Sounds/Popup";

    // ---- feedback pop-up ----
    // The scene in which a finished pop-in asks the screenshot manager for its third shot.
    static constexpr const char* captureSceneName = FoundationNames::menuSceneName;
    static constexpr const char* popInCaptureMessage =
        "FeedbackPopup: pop-in finished in the capture scene, taking the third shot";
    // PopupArt's card picture (a resource sprite) and the child of a card that shows the
    // picture.
    static constexpr const char* popupCardPath = "Popup/Card";
    static constexpr const char* popupPictureChildName = "Picture";
    // The pop-up object that CreatePersistentObjects keeps across scene loads.
    static constexpr const char* feedbackPopupObjectName = "FeedbackPopup";

    // ---- image files ----
    // LoadThumbnailSprite and LoadSmallSprite append this to the path they get.
    static constexpr const char* thumbnailExtension = ".png";
    // LoadFixedSprite appends this one.
    static constexpr const char* fixedPictureExtension = ".jpg";
    // ImageUtil::MatchesPattern searches this: an e-mail address.
    static constexpr const char* textPattern = R"([^@\s]+@[^@\s]+\.[^@\s]+)";

    // ---- saved voxel models (written by the voxel maker) ----
    // Settings int: how many models are saved (0 when missing).
    static constexpr const char* savedModelCountKey = "SavedModelCount";
    // Picture of model n: persistent data folder + folder text + n + extension.
    static constexpr const char* modelPictureFolder = "/ModelPictures/";
    static constexpr const char* modelPictureExtension = ".png";
    // Settings bool: the voxel maker's model category (missing: the first category). The
    // scene transition chooses its anchors by it.
    static constexpr const char* modelCategoryKey = "ModelCategory";
    // SavedPictureLoader::Confirm calls the method of this name on its linked behaviour
    // (defined there with Behaviour::DefineMethod): the linked screen's request.
    static constexpr const char* pictureConfirmMethod = "OnPictureConfirmed";
};

}  // namespace blockbox
