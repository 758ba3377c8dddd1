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

    // ---- ambient clips (registered as resources by AmbientClips) ----
    static constexpr const char* chirpSoundPath = "Sounds/Ambient/Chirp";
    static constexpr const char* trillSoundPath = "Sounds/Ambient/Trill";
    static constexpr const char* chimeSoundPath = "Sounds/Ambient/Chime";
    static constexpr const char* dropSoundPath = "Sounds/Ambient/Drop";

    // ---- sprite sheets ----
    // A sheet named N is the texture resource N and the frame data text resource N plus
    // this suffix.
    static constexpr const char* sheetDataSuffix = "_frames";
    // The fourth image extension Sheet::FindFrame tries after none, PNG and JPG.
    static constexpr const char* sheetFourthExtension = ".tga";
    // SpriteQuadMesh names its mesh copies after the source mesh plus this (four
    // characters), and knows its own earlier copies by it.
    static constexpr const char* spriteMeshCopySuffix = " (s)";
    // A sheet N's material resource for the mesh sprites and sprite objects: N + this.
    static constexpr const char* sheetMaterialSuffix = "_material";
    // The mesh name of a quad whose origin is its centre (engine's Quad primitive); the
    // sprite objects shift such a quad so that its top-left corner takes their place.
    static constexpr const char* centredQuadName = "Quad";

    // ---- texture animators ----
    // MaterialPulse drives this float property (the "Unlit/Glow" shader brightens by it).
    static constexpr const char* pulseProperty = "_Glow";
    // UvGridAnimator's neighbour probes ignore colliders of this name: the ground the
    // tiles stand on.
    static constexpr const char* tileGroundName = "TileGround";

    // ---- enciphered settings ----
    // The cipher key's default text (AES-128: 16 ASCII bytes). Deployments set their own
    // key through the environment variable below (16, 24 or 32 ASCII bytes); settings
    // written under one key read back only under the same key.
    static constexpr const char* defaultPrefsKeyText = "BlockboxPrefsKey";
    static constexpr const char* prefsKeyVariable = "BLOCKBOX_PREFS_KEY";
    // Every enciphered key starts with this; values start with one type tag.
    static constexpr const char* securePrefsKeyTag = "sp_";
    static constexpr char securePrefsFloatTag = 'f';
    static constexpr char securePrefsIntTag = 'i';
    static constexpr char securePrefsStringTag = 's';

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
    // The count stops growing here: models run from 1 to maxSavedModels.
    static constexpr int maxSavedModels = 51;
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
