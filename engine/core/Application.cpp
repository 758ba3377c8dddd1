/*
 * Holds process-wide switches in file-level variables and works out the data folder when it is
 * first asked for. The folder depends on the product identity, so SetProduct clears the cached
 * path and the next persistentDataPath call chooses and creates it again. The mutex guards only
 * that cached path; the other values are plain variables.
 */
#include "engine/core/Application.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::mutex pathMutex;
int frameRate = -1;
bool quitting = false;
bool headless = false;
int qualityLevel = 0;
Application::UrlOpener urlOpener;

// Made on first use, so a program or test may set them from a static initialiser.
ProductIdentity& identity() {
    // Never deleted, so the reference stays valid for code that runs during static destruction.
    static auto* product = new ProductIdentity();
    return *product;
}
std::string& dataPath() {
    static auto* path = new std::string();
    return *path;
}

std::string ChooseDataPath() {
    // An empty setting counts as unset. With the prefix "APP" this reads APP_DATA_DIR, and the
    // value is used as it is, without the folder name added.
    if (std::string overridden = Application::EnvironmentSetting("DATA_DIR"); !overridden.empty()) {
        return overridden;
    }
    const std::string& folder = identity().folderName;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/" + folder;
    }
    const char* home = std::getenv("HOME");
    // Without HOME the path starts at ".", so it depends on the working directory.
    return std::string(home && *home ? home : ".") + "/.local/share/" + folder;
}

}  // namespace

void Application::SetProduct(ProductIdentity product) {
    identity() = std::move(product);
    ResetDataPath();
}

const ProductIdentity& Application::product() {
    return identity();
}

std::string Application::EnvironmentSetting(const std::string& key) {
    const std::string& prefix = identity().environmentPrefix;
    if (prefix.empty()) {
        return "";
    }
    const char* value = std::getenv((prefix + "_" + key).c_str());
    return value ? value : "";
}

const std::string& Application::persistentDataPath() {
    std::lock_guard lock(pathMutex);
    std::string& path = dataPath();
    // An empty string means not chosen yet, so the folder is chosen and created once per reset.
    if (path.empty()) {
        // Runs with pathMutex held, so ChooseDataPath must not call persistentDataPath or
        // ResetDataPath: the mutex is not recursive.
        path = ChooseDataPath();
        std::error_code error;
        std::filesystem::create_directories(path, error);
        // A warning: a device whose data folder cannot be made is its state, not a fault of
        // the run; what needs the folder (the settings) reports what it keeps in memory.
        if (error) {
            Debug::LogWarning("Cannot create the data folder " + path + ": " + error.message());
        }
    }
    // Refers to the cached string itself; a caller that needs the value past a reset must copy it.
    return path;
}

void Application::ResetDataPath() {
    std::lock_guard lock(pathMutex);
    dataPath().clear();
}

int Application::targetFrameRate() {
    return frameRate;
}
void Application::SetTargetFrameRate(int fps) {
    frameRate = fps;
}
// Only raises a flag, which stays up until ClearQuitRequest; the code that runs the loop has to
// read quitRequested.
void Application::Quit() {
    quitting = true;
}
bool Application::quitRequested() {
    return quitting;
}
void Application::ClearQuitRequest() {
    quitting = false;
}
bool Application::isHeadless() {
    return headless;
}
void Application::SetHeadless(bool value) {
    headless = value;
}

bool Application::OpenURL(const std::string& url) {
    bool webLink = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!webLink) {
        Debug::LogWarning("OpenURL refused a link that is not http or https: " + url);
        return false;
    }
    if (!urlOpener) {
        Debug::Log("OpenURL: " + url);
        return false;
    }
    // The result is the opener's own; both earlier exits return false, as nothing was opened.
    return urlOpener(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    urlOpener = std::move(opener);
}

std::string SystemInfo::deviceModel() {
    utsname info{};
    if (uname(&info) != 0) {
        return "PC";
    }
    return std::string(info.machine);
}

std::string SystemInfo::operatingSystem() {
    utsname info{};
    if (uname(&info) != 0) {
        return "Linux";
    }
    return std::string(info.sysname) + " " + info.release;
}

void QualitySettings::SetQualityLevel(int level, bool) {
    qualityLevel = level;
}
int QualitySettings::GetQualityLevel() {
    return qualityLevel;
}

}  // namespace engine
