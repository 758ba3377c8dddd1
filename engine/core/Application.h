#pragma once
// Process-wide facts and switches: data folder, frame rate, quitting, opening links.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, IPhonePlayer, Android, WindowsPlayer, OSXPlayer };

class Application {
public:
    // The app's data folder: $BLOCKBOX_DATA_DIR, else $XDG_DATA_HOME/blockbox, else
    // ~/.local/share/blockbox. Created on first use.
    static const std::string& persistentDataPath();
    // Forget the cached folder (tests switch BLOCKBOX_DATA_DIR between cases).
    static void ResetDataPath();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static bool isPlaying() { return true; }
    static bool isEditor() { return false; }
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static const char* productName() { return "Blockbox"; }
    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Opens an http or https link with the desktop's opener; anything else is refused.
    // The kits install the opener; until then links are only logged.
    using UrlOpener = std::function<bool(const std::string&)>;
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);
};

class SystemInfo {
public:
    static std::string deviceModel();
    static std::string operatingSystem();
};

// Quality levels have no effect here; the chosen level is kept for callers that read it.
class QualitySettings {
public:
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int GetQualityLevel();
};

}  // namespace engine
