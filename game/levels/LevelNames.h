#pragma once
// Literal names of the level screens: objects, settings keys and the remote configuration
// text's address and format.
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

class LevelNames {
public:
    LevelNames() = delete;

    // ---- persistent controller ----
    // The object that carries PersistentController; others find it by this name.
    static constexpr const char* persistentObjectName = "PersistentController";
    // A respawned creature holder is named this followed by its model number.
    static constexpr const char* savedModelCountKey = FoundationMediaNames::savedModelCountKey;
    static constexpr int maxSavedModels = FoundationMediaNames::maxSavedModels;
    static constexpr const char* respawnMessage = "PersistentController: respawning saved model ";

    // ---- remote configuration ----
    // GET this followed by a random number in [0, 1] (so no cache answers it).
    static constexpr const char* configAddress = "https://config.blockbox.invalid/settings.txt?v=";
    // Settings string: another configuration address (an http or https address) to use
    // instead of configAddress.
    static constexpr const char* configAddressKey = "ConfigAddress";
    // Seconds the configuration request may take, connection included.
    static constexpr double configTimeoutSeconds = 15.0;
    // Lines split at this character, fields at the next; the line whose field 0 is
    // configServerKey has the server's base address in field 1.
    static constexpr char configLineSeparator = '\n';
    static constexpr char configFieldSeparator = '|';
    static constexpr const char* configServerKey = "server";

    // ---- settings of the online services ----
    // String: the web service's base address, which every upload and download prefixes.
    static constexpr const char* serverAddressKey = "ServerAddress";
    // The value of serverAddressKey that means no online service is configured.
    static constexpr const char* noServerValue = "none";

    // ---- level records and level texts ----
    // Joins the 18 fields of a piece line; no number text contains it.
    static constexpr char pieceFieldSeparator = ';';
    // Level JSON: the info object and the numbered pieces object, and the info members.
    static constexpr const char* levelInfoKey = "info";
    static constexpr const char* levelPiecesKey = "pieces";
    static constexpr const char* cameraSizeKey = "cameraSize";
    static constexpr const char* controllerValueKey = "controllerValue";
    static constexpr const char* markerHeightKey = "markerHeight";
    static constexpr const char* infoValueKey = "infoValue";
    // Starter-level text header, lines 1 to 4: the field that holds the number (the one
    // after the first, or the second after it on line 2) starts with a label whose length
    // is the number of characters skipped: 7, 5, 5 and 7.
    static constexpr const char* markerHeaderLine = "Marker;height=";
    static constexpr const char* controllerHeaderLine = "Camera;Controller;zoom=";
    static constexpr const char* cameraHeaderLine = "Camera;size=";
    static constexpr const char* infoHeaderLine = "Level;number=";
    // Resource folder of the named predefined levels (level JSON).
    static constexpr const char* namedLevelFolder = "Levels/Named/";

    // ---- level store ----
    // 64-bit file time of the last scratch save.
    static constexpr const char* scratchSavedTimeKey = "ScratchSavedTime";
    // Logged once a save is on disk, followed by the slot number.
    static constexpr const char* savedMessage = "LevelStore: saved slot ";
    static constexpr const char* autosaveMessage = "LevelStore: autosaving into the scratch slot";
    // The marker the rebuild puts 0.2 below the lowest piece.
    static constexpr const char* floorMarkerTag = "FloorMarker";
    // The camera that follows the board camera's size.
    static constexpr const char* secondCameraTag = "SecondCamera";
    // The scatter button's object (the autosave waits for its clear).
    static constexpr const char* scatterButtonName = "ScatterButton";

    // ---- thumbnails in the settings ----
    // Slot number followed by this: Base64 PNG of the slot's thumbnail.
    static constexpr const char* thumbnailSuffix = "Thumbnail";
    // Slot buttons are named the slot number followed by this.
    static constexpr const char* buttonNameSuffix = "SlotButton";
    static constexpr const char* slotButtonContainerTag = "SlotButtons";
    static constexpr const char* busyIndicatorTag = "BusyIndicator";
    // The toolbar button the panel manager and the skins know as the preview target.
    static constexpr const char* previewTargetTag = WidgetNames::previewTargetTag;
    static constexpr const char* defaultThumbnailPath = "Levels/DefaultThumbnail";
    // Thumbnail files: data folder + creations folder + separator + slot + extension; the
    // local saver writes them there and every browser reads them there.
    static constexpr const char* creationsFolder = "/Creations";
    static constexpr const char* thumbnailFileSeparator = "/";

    // ---- installers ----
    static constexpr const char* defaultsInstalledKey = "DefaultsInstalled";
    static constexpr const char* galleryOpenKey = "GalleryOpen";
    static constexpr const char* userIdKey = "UserId";
    static constexpr const char* userInfoKeyA = "UserName";
    static constexpr const char* userInfoKeyB = "UserTown";
    static constexpr const char* userInfoKeyC = "UserAge";
    static constexpr const char* defaultUserId = "0";
    static constexpr const char* defaultUserInfoA = "Builder";
    static constexpr const char* defaultUserInfoB = "";
    static constexpr const char* defaultUserInfoC = "";
    static constexpr const char* browserPageKey = SettingsKeys::browserPageKey;
    static constexpr const char* stripTileCountKey = "StripTileCount";
    static constexpr const char* pageCountKey = "PageCount";
    static constexpr const char* pageFullKey = "PageFull";
    // The key prefix of slot 8, and the prefix an older version kept beside it.
    static constexpr const char* slot8Prefix = "8";
    static constexpr const char* legacyPrefix = "Old8";
    // Starter levels 1 to 7 (text), the tutorial and first levels (JSON), the template.
    static constexpr const char* starterLevelFolder = "Levels/Starter/Starter";
    static constexpr const char* tutorialLevelPath = "Levels/Tutorial";
    static constexpr const char* firstLevelPath = "Levels/FirstLevel";
    static constexpr const char* templateWorldPath = "Levels/TemplateWorld";
    static constexpr const char* templateHeaderMessage = "TemplateWorldLoader: line 4 is not read";
    static constexpr const char* templatePanelTag = FoundationNames::templatePanelTag;
};

}  // namespace blockbox
