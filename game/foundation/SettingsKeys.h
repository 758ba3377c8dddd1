#pragma once
// Every settings key the editor, the level store, the installers, the browsers and the
// sharing screens share, and four values that carry a request from one scene to the next.
//
// Global keys are used as they stand. Per-slot keys are suffixes: the key of slot N is N in
// decimal ("-1", "0", "12") followed at once by the suffix (SlotKey). No suffix begins with a
// digit or a sign, so a slot key can never equal another slot's key or a global key.
#include <string>

namespace blockbox {

class SettingsKeys {
public:
    SettingsKeys() = delete;

    // ---- shared values (memory only; they outlive scene loads) ----
    // The save preview has finished; the level list browser plays its return animation.
    static inline bool previewReturned = false;
    // The level list browser shows its hint while browserHintCountKey is below this.
    static constexpr int maxBrowserHints = 2;
    // The level store imports the predefined level named under predefinedNameKey.
    static inline bool importOnStart = false;
    // The slot a named predefined level is imported into.
    static constexpr int importSlot = -5;

    // ---- global keys ----
    static constexpr const char* predefinedNameKey = "PredefinedLevelName";
    static constexpr const char* currentSlotKey = "CurrentSlot";
    static constexpr const char* browserOpenedKey = "BrowserOpened";
    static constexpr const char* lastSlotKey = "LastSlot";
    static constexpr const char* ringSizeKey = "RingSize";
    static constexpr const char* ringCounterKey = "RingCounter";
    static constexpr const char* fullPaletteKey = "FullPalette";
    static constexpr const char* openPanelOnceKey = "OpenPanelOnce";
    static constexpr const char* lockBlockKey = "LockBlock";
    // The level browser's page, which a save sets to the page of its new slot.
    static constexpr const char* browserPageKey = "BrowserPage";

    // ---- per-slot suffixes: the columns of a level record ----
    static constexpr const char* slotVector3AKey = "FigureVectorsA";
    static constexpr const char* slotVector3BKey = "FigureVectorsB";
    static constexpr const char* slotIntBKey = "FigureFlags";
    static constexpr const char* slotPositionsKey = "Positions";
    static constexpr const char* slotRotationsKey = "Rotations";
    static constexpr const char* slotVector2Key = "Texels";
    static constexpr const char* slotKindsKey = "Kinds";
    static constexpr const char* slotIntAKey = "FaceCells";
    // ---- per-slot suffixes: the scalars and flags of a level record ----
    static constexpr const char* slotCountKey = "Count";
    static constexpr const char* slotInfoKey = "Info";
    static constexpr const char* slotCameraSizeKey = "CameraSize";
    static constexpr const char* slotControllerValueKey = "ControllerValue";
    static constexpr const char* slotMarkerHeightKey = "MarkerHeight";
    static constexpr const char* slotDoneKey = "Done";
    static constexpr const char* slotUsedKey = "Used";
    static constexpr const char* slotPlayCountKey = "PlayCount";

    // ---- global keys ----
    static constexpr const char* browserHintCountKey = "BrowserHintCount";
    static constexpr const char* editorFirstRunDoneKey = "EditorFirstRunDone";

    // ---- suffixes of the two int settings that hold a 64-bit value (PrefsStore) ----
    static constexpr const char* longLowSuffix = ".low";
    static constexpr const char* longHighSuffix = ".high";

    // The key of `slot` for a per-slot suffix: "12" + "Count".
    static std::string SlotKey(int slot, const char* suffix);
};

}  // namespace blockbox
