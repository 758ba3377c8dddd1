#pragma once
// The foundation's literal names: scenes, tags, object names and the fixed texts of its
// formats. Settings keys live in SettingsKeys.h.

namespace blockbox {

class FoundationNames {
public:
    FoundationNames() = delete;

    // ---- scenes ----
    // The building editor.
    static constexpr const char* editorSceneName = "Editor";
    // Where the back key returns from the editor: the menu of levels.
    static constexpr const char* menuSceneName = "Menu";
    // The program starts at the splash, which leads to the start screen.
    static constexpr const char* splashSceneName = "Splash";
    static constexpr const char* startSceneName = "Start";

    // ---- editor scene objects and tags ----
    // The editor's manager object: EditorState and the level store sit on it, and every
    // editor component finds them through it.
    static constexpr const char* managerObjectName = "EditorManager";
    // The HUD objects whose input is blocked while a panel is open.
    static constexpr const char* firstHudTag = "HudButtonA";
    static constexpr const char* secondHudTag = "HudButtonB";
    // Scene wiring: the HUD behaviour on each of those objects whose disabling blocks its
    // taps (EditorState::panelBlockedA and panelBlockedB).
    static constexpr const char* firstHudControlType = "HudModeButton";
    static constexpr const char* secondHudControlType = "HudSkinButton";

    // The board camera: it is also the main camera, through which touches pick pieces.
    static constexpr const char* boardCameraTag = "MainCamera";

    // The board camera's zoom modes, which the panel manager chooses at start.
    static constexpr const char* zoomModeStandard = "Standard";
    static constexpr const char* zoomModeZoomed = "Zoomed";
    static constexpr const char* zoomModeSprite = "Sprite";

    // ---- HUD ----
    // The template panel, and the HUD texture the picture view hides.
    static constexpr const char* templatePanelTag = "TemplatePanel";
    static constexpr const char* hudTextureTag = "HudTexture";
    // The object whose busy flag blocks the picture-view buttons.
    static constexpr const char* busyObjectName = "BusyIndicator";
    // The paint-mode button shown selected at start.
    static constexpr const char* defaultSkinButtonName = "SkinPalette";
    // The environment presets' objects: the icon display, the hidden object, the light,
    // the tinted surface and the particles; the tint colour and the global preset number.
    static constexpr const char* presetDisplayTag = "PresetDisplay";
    static constexpr const char* presetHiddenTag = "PresetHidden";
    static constexpr const char* presetLightTag = "PresetLight";
    static constexpr const char* presetTintTag = "PresetTint";
    static constexpr const char* presetParticleTag = "PresetParticles";
    static constexpr const char* presetTintProperty = "_Color";
    static constexpr const char* presetGlobalProperty = "_EnvironmentPreset";
    // The undo of a mode choice: the mode-target object, the three mode buttons (mode B,
    // share, mode A), the gate, and the messages it sends them (a mode button answers the
    // first by becoming available again, the gate the second by clearing its first flag).
    static constexpr const char* modeTargetTag = "ModeTarget";
    static constexpr const char* modeButtonBTag = "ModeButtonB";
    static constexpr const char* shareButtonTag = "ShareButton";
    static constexpr const char* modeButtonATag = "ModeButtonA";
    static constexpr const char* modeGateTag = "ModeGate";
    static constexpr const char* makeAvailableMessage = "MakeAvailable";
    static constexpr const char* clearGateMessage = "ClearGate";

    // ---- persistent objects ----
    // The object that carries UsageStats, and its tag (the figures find it by the tag).
    static constexpr const char* usageStatsObjectName = "UsageStats";
    static constexpr const char* statisticsTag = "Statistics";

    // ---- editor texts ----
    // The message the guide is shown with at editor start; it answers it with its
    // editor response when it goes idle.
    static constexpr const char* editorGreetingKey = "EditorGreeting";
    // Paint mode of new pieces until a skin button chooses another.
    static constexpr const char* defaultPaintMode = "Palette";

    // ---- palette ----
    // Letters of the colour picker's three rows; a colour's name is its column (1 to 8)
    // followed by its row's letter ("3B"). The first row's letter also begins the names
    // of the piece kinds nothing can be attached to.
    static constexpr const char* rowLetter0 = "A";
    static constexpr const char* rowLetter1 = "B";
    static constexpr const char* rowLetter2 = "C";

    // ---- typed settings store ----
    // Separates a string array's Base64 length header from its texts; never a Base64
    // character.
    static constexpr char stringArraySeparator = '|';
};

}  // namespace blockbox
