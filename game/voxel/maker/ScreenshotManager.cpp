/*
 * Captures the screen into four texture slots from coroutines that wait for the end of the frame.
 * The public start calls only choose slots and launch a routine; the routine reads the screen and
 * passes the result to SetShot, which ignores null, so a failed capture leaves the earlier picture
 * in place. The saving routine also encodes the same texture and writes it to disk once the name
 * has passed its check. The slots are null until Awake fills them with placeholders.
 */
#include "game/voxel/maker/ScreenshotManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

namespace {

Ref<Texture2D> Placeholder(int index) {
    // A screen reporting 0 by 0 still gives a 1 by 1 texture.
    auto texture = New<Texture2D>(std::max(1, Screen::width()), std::max(1, Screen::height()),
                                  TextureFormat::RGB24, false);
    texture->name = "Shot" + std::to_string(index);
    return texture;
}

// The screen now (call at the end of a frame); null, logged, when it cannot be read.
Ref<Texture2D> Capture(int index) {
    Ref<Texture2D> texture = ScreenCapture::CaptureScreenshotAsTexture();
    if (!texture) {
        Debug::LogWarning("ScreenshotManager: the screen could not be captured; shot " +
                          std::to_string(index) + " is kept");
        return nullptr;
    }
    texture->name = "Shot" + std::to_string(index);
    return texture;
}

// The name must stay a single path component: "cat.1" passes, while "a/b" and even "a..b" are
// refused. The unsigned cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as
// negative and being taken for control characters.
bool SafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           std::none_of(name.begin(), name.end(), [](char c) {
               return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
           });
}

}  // namespace

void ScreenshotManager::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<ScreenshotManager>(this);
    shot0 = Placeholder(0);
    shot1 = Placeholder(1);
    shot2 = Placeholder(2);
    shot3 = Placeholder(3);
    DontDestroyOnLoad(gameObject());
}

void ScreenshotManager::StartCaptureShot(int alsoSecond) {
    // Any non-zero value adds slot 1; -1 tells the routine there is no second slot.
    StartCoroutine(CaptureRoutine(0, alsoSecond != 0 ? 1 : -1));
}

void ScreenshotManager::StartCaptureThirdShot() {
    StartCoroutine(CaptureRoutine(2, -1));
}

void ScreenshotManager::StartCaptureFourthShot() {
    StartCoroutine(CaptureRoutine(3, -1));
}

void ScreenshotManager::StartCaptureAndSaveJpg(const std::string& name) {
    StartCoroutine(CaptureAndSaveRoutine(name));
}

Coroutine ScreenshotManager::CaptureRoutine(int first, int second) {
    co_yield WaitForEndOfFrame();
    SetShot(first, Capture(first));
    if (second >= 0) {
        SetShot(second, Capture(second));
    }
}

// The name is taken by value because the routine resumes after the caller has returned, when a
// reference could dangle.
Coroutine ScreenshotManager::CaptureAndSaveRoutine(std::string name) {
    co_yield WaitForEndOfFrame();
    Ref<Texture2D> texture = Capture(0);
    if (!texture) {
        co_return;
    }
    // Stored before the name is checked, so a refused name still updates shot 0.
    SetShot(0, texture);
    if (!SafeFileName(name)) {
        Debug::LogError("ScreenshotManager: \"" + name +
                        "\" is not a screenshot name; nothing is written");
        co_return;
    }
    const std::filesystem::path path = ScreenshotPath(name);
    std::error_code error;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(path.parent_path(), error);
    const std::vector<std::uint8_t> jpeg = texture->EncodeToJPG(MakerNames::screenshotJpegQuality);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    // The stream's fail state covers a failed open. An empty encoding needs its own test, because
    // writing zero bytes leaves the stream good.
    if (jpeg.empty() || !file) {
        Debug::LogError("ScreenshotManager: could not write " + path.string());
    }
}

std::string ScreenshotManager::ScreenshotPath(const std::string& name) {
    return Application::persistentDataPath() + MakerNames::screenshotFolder + name +
           MakerNames::screenshotExtension;
}

Ref<Texture2D> ScreenshotManager::Shot(int index) const {
    switch (index) {
        case 0:
            return shot0;
        case 1:
            return shot1;
        case 2:
            return shot2;
        case 3:
            return shot3;
        default:
            return nullptr;
    }
}

void ScreenshotManager::SetShot(int index, const Ref<Texture2D>& texture) {
    if (!texture) {
        return;
    }
    switch (index) {
        case 0:
            shot0 = texture;
            break;
        case 1:
            shot1 = texture;
            break;
        case 2:
            shot2 = texture;
            break;
        case 3:
            shot3 = texture;
            break;
        default:
            break;
    }
}

}  // namespace blockbox
