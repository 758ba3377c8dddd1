#pragma once
// Process-wide facts and switches: data folder, frame rate, quitting, opening links.
#include <functional>
#include <string>

#include "engine/core/ProductIdentity.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, IPhonePlayer, Android, WindowsPlayer, OSXPlayer };

class Application {
public:
    // Who the engine runs for; the program sets it at start-up, before anything below is
    // read (tests do the same). Forgets the cached data folder.
    static void SetProduct(ProductIdentity product);
    static const ProductIdentity& product();
    // The environment variable <prefix>_<key> of the product ("DATA_DIR"), or empty when
    // it is unset or the product has no prefix.
    static std::string EnvironmentSetting(const std::string& key);

    // The app's data folder: the DATA_DIR environment setting, else
    // $XDG_DATA_HOME/<folder name>, else ~/.local/share/<folder name>. Created on first use.
    static const std::string& persistentDataPath();
    // Forget the cached folder (tests switch the data folder between cases).
    static void ResetDataPath();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static bool isPlaying() { return true; }
    static bool isEditor() { return false; }
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static const std::string& productName() { return product().name; }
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
