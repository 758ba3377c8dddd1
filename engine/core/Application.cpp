#include "engine/core/Application.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/DataFolderWatch.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

std::mutex pathMutex;
std::string dataPath;
int frameRate = -1;
bool quitting = false;
bool headless = false;
int qualityLevel = 0;
Application::UrlOpener urlOpener;

std::string ChooseDataPath() {
    if (const char* overridden = std::getenv("BLOCKBOX_DATA_DIR"); overridden && *overridden) {
        return overridden;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/blockbox";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/blockbox";
}

}  // namespace

const std::string& Application::persistentDataPath() {
    std::lock_guard lock(pathMutex);
    if (dataPath.empty()) {
        dataPath = ChooseDataPath();
        std::error_code error;
        std::filesystem::create_directories(dataPath, error);
        if (error) {
            Debug::LogError("Cannot create the data folder " + dataPath + ": " + error.message());
        }
    }
    return dataPath;
}

void Application::ResetDataPath() {
    // Files open in the old folder are let go first, while it still is the data folder.
    DataFolderWatch::Changing();
    std::lock_guard lock(pathMutex);
    dataPath.clear();
}

int Application::targetFrameRate() {
    return frameRate;
}
void Application::SetTargetFrameRate(int fps) {
    frameRate = fps;
}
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
