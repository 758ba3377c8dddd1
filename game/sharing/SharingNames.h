#pragma once
// Literal names of the sharing screens: objects and tags others find, settings keys, file
// names, JSON keys, the web service's paths and form names, and the texts shown.
//
// Sections: objects and tags; gates; saver files and JSON; share; replay and recording;
// album and mail; web service.
#include <cstdint>

#include "game/board/BoardObjectNames.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/LevelNames.h"

namespace blockbox {

class SharingNames {
public:
    SharingNames() = delete;

    // ---- objects and tags ----
    // The replay button's object carries the build replay.
    static constexpr const char* replayTag = BoardObjectNames::replayTag;
    static constexpr const char* recordButtonTag = WidgetNames::recordButtonTag;
    // The object carrying the grown-up gate.
    static constexpr const char* gateObjectName = BoardObjectNames::gateObjectName;
    static constexpr const char* recorderObjectName = "ReplayRecorder";
    static constexpr const char* saverObjectName = "CreationSaver";
    static constexpr const char* uploaderTag = "Uploader";
    // The board object the saver levels and the replay turns.
    static constexpr const char* pivotTag = BoardObjectNames::boardTag;
    static constexpr const char* thumbnailTag = "SaveThumbnail";
    static constexpr const char* busyIndicatorTag = "BusyIndicator";  // as the level store's
    static constexpr const char* shareTargetTag = "ShareTarget";
    // The seven toolbar buttons hidden while saving (the fifth is where the thumbnail flies,
    // the sixth stays hidden afterwards) and the uploader's eighth.
    static constexpr const char* saveHiddenButtonTags[7] = {
        WidgetNames::hudButtonATag,     WidgetNames::hudButtonBTag,   WidgetNames::saveButtonTag,
        WidgetNames::snapshotButtonTag, WidgetNames::replayButtonTag, WidgetNames::panelButtonTag,
        WidgetNames::recordButtonTag};
    static constexpr const char* extraShareButtonTag = WidgetNames::skinButtonTag;

    // ---- gates ----
    // An arrow's name begins with the direction it points.
    static constexpr const char* directionDown = "Down";
    static constexpr const char* directionLeft = "Left";
    static constexpr const char* directionRight = "Right";
    static constexpr const char* directionUp = "Up";

    // ---- saver files and JSON ----
    // Thumbnails and export files live in the data folder under this folder, as the level
    // browsers read them.
    static constexpr const char* saveFolder = LevelNames::creationsFolder;
    static constexpr const char* thumbnailExtension = FoundationMediaNames::thumbnailExtension;
    static constexpr const char* exportExtension = ".json";
    static constexpr int thumbnailJpegQuality = 100;
    static constexpr const char* userIdJsonKey = "user";
    static constexpr const char* userInfoJsonKeyA = "name";
    static constexpr const char* orientationJsonKey = "orientation";
    static constexpr const char* landscapeText = "landscape";
    static constexpr const char* portraitText = "portrait";
    // Bool: the device has its user id from the service.
    static constexpr const char* registeredKey = "Registered";
    // The scene the save's preview returns to once it has flown back.
    static constexpr const char* popupName = FoundationNames::menuSceneName;
    // The framing never takes more steps than this (a perspective camera would not end).
    static constexpr int maxFramingSteps = 1000;

    // ---- share ----
    static constexpr int shareImageSize = 256;
    static constexpr int shareJpegQuality = 50;
    static constexpr int ticketLength = 8;

    // ---- replay and recording ----
    static constexpr int videoWidth = 900;
    static constexpr int videoHeight = 600;
    static constexpr int videoFrameRate = 30;
    static constexpr int videoBitRate = 5'909'760;
    static constexpr float videoKeyframeInterval = 3.0f;
    // The encoder's speed preset: the film must be made at least twice as fast as it plays
    // on a plain CPU, and the bit rate keeps it sharp.
    static constexpr const char* videoPreset = "ultrafast";
    static constexpr const char* exportSuccessText = "Your film is saved!";

    // ---- album and mail ----
    static constexpr const char* shotCounterKey = "ShotCounter";
    static constexpr const char* shotNameSeparator = "_";
    static constexpr const char* shotTimeFormat = "%Y-%m-%d_%H-%M-%S";
    static constexpr const char* shotExtension = ".png";
    static constexpr const char* snapshotName = "Blockbox";
    static constexpr const char* snapshotAlbum = "Blockbox";
    // The album is polled every this many seconds, and given up after maxAlbumPolls.
    static constexpr float albumPollSeconds = 0.5f;
    static constexpr int maxAlbumPolls = 40;
    static constexpr const char* supportMode = "support";
    static constexpr const char* shareMode = "share";
    static constexpr const char* supportAddress = "support@blockbox.invalid";
    static constexpr const char* supportSubject = "Blockbox support";
    static constexpr const char* supportBody1 = "Hello! I play ";
    static constexpr const char* supportBody2 = " on a ";
    static constexpr const char* supportBody3 = " running ";
    static constexpr const char* supportBody4 = ".\n\nMy question:\n";
    static constexpr const char* shareSubject = "Look what I built in Blockbox!";
    static constexpr const char* shareBody = "I built this in Blockbox. Do you like it?";
    // The timed button's child that runs the finishing routine, the follow-up method on
    // the button's own object and the child's routine, both by name.
    static constexpr const char* childActionName = "ChildAction";
    static constexpr const char* actionTargetMethod = "RunAction";
    static constexpr const char* childActionRoutine = "RunChildAction";

    // ---- web service ----
    static constexpr const char* registerPath = "/register";
    static constexpr const char* ticketPath = "/ticket";
    static constexpr const char* uploadPath = "/upload";
    static constexpr const char* formKindName = "kind";
    static constexpr const char* formKindValue = "level";
    static constexpr const char* formUserIdName = "user";
    static constexpr const char* formUserNameName = "name";
    static constexpr const char* formVersionName = "version";
    static constexpr const char* formVersionValue = "2";
    static constexpr const char* formLevelName = "level";
    static constexpr const char* formImageName = "image";
    static constexpr const char* jsonContentType = "application/json";
    static constexpr const char* imageContentType = "image/jpeg";
    static constexpr const char* bannerListPath = "/banners?v=";
    static constexpr const char* bannerMarker = "banner";
    static constexpr const char* countPathAscending = "/count/old";
    static constexpr const char* countPathDescending = "/count/new";
    static constexpr const char* recordPathAscending = "/record/old/";
    static constexpr const char* recordPathDescending = "/record/new/";
    // A gallery record's fields: level JSON, picture address, title.
    static constexpr char galleryRecordSeparator = '\t';
    // Downloaded pictures above this many pixels are refused.
    static constexpr int64_t maxPicturePixels = int64_t{2048} * 2048;
    // A downloaded level with more pieces than this is refused.
    static constexpr int maxDownloadedPieces = 4000;
    static constexpr int tilesPerPage = 6;
    static constexpr const char* noServiceText = "The gallery is resting. Try again later!";
};

}  // namespace blockbox
