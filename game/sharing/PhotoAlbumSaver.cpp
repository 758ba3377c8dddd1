/*
 * Numbers, captures and copies pictures, with two entry coroutines sharing one copier.
 * SaveScreenshot advances the stored counter, builds the file name and path from it and asks for
 * the capture; SaveExisting starts from a path it is given. Both then run CopyToAlbum, which polls
 * until the file exists and the album has answered, and invokes the event its caller passed in.
 */
#include "game/sharing/PhotoAlbumSaver.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/kits/PhotoAlbum.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ScreenCapture.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using engine::Debug;
using N = SharingNames;

int PhotoAlbumSaver::GetShotCounter() {
    return engine::PlayerPrefs::GetInt(N::shotCounterKey, 0);
}

void PhotoAlbumSaver::SetShotCounter(int value) {
    engine::PlayerPrefs::SetInt(N::shotCounterKey, value);
}

std::string PhotoAlbumSaver::ShotFileName(const std::string& name, int number, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[64];
    std::strftime(stamp, sizeof(stamp), N::shotTimeFormat, &local);
    return name + N::shotNameSeparator + std::to_string(number) + N::shotNameSeparator + stamp +
           N::shotExtension;
}

std::string PhotoAlbumSaver::ShotPath(const std::string& fileName) {
    return engine::Application::persistentDataPath() + "/" + fileName;
}

engine::Coroutine PhotoAlbumSaver::SaveScreenshot(std::string fileName, std::string,
                                                  bool raiseEvent) {
    std::time_t now = std::time(nullptr);
    // The counter moves before the capture, so a shot that fails still uses up its number. With
    // nothing stored, the first shot gets 1.
    SetShotCounter(GetShotCounter() + 1);
    std::string name = ShotFileName(fileName, GetShotCounter(), now);
    Debug::Log("PhotoAlbumSaver: taking " + name);
    std::string path = ShotPath(name);
    engine::ScreenCapture::CaptureScreenshot(path);
    co_yield engine::WaitForEndOfFrame();
    co_yield CopyToAlbum(path, raiseEvent, screenshotSaved);
}

engine::Coroutine PhotoAlbumSaver::SaveExisting(std::string path, bool raiseEvent) {
    Debug::Log("PhotoAlbumSaver: saving " + path);
    co_yield CopyToAlbum(path, raiseEvent, imageSaved);
}

// `event` is held by reference across the waits, so it must outlive the routine, as the two static
// actions do.
engine::Coroutine PhotoAlbumSaver::CopyToAlbum(std::string path, bool raiseEvent,
                                               const engine::Action<>& event) {
    // 0 waiting, 1 in the album, 2 failed (asked again at the next poll).
    auto outcome = std::make_shared<int>(0);
    bool asked = false;
    // `asked` keeps a second request from going out while one is unanswered. If the file is there
    // at poll 3 and the album refuses before poll 4, poll 4 asks again; a yes then ends the loop
    // before poll 5.
    for (int poll = 0; poll < N::maxAlbumPolls && *outcome != 1; ++poll) {
        if (*outcome == 2) {
            *outcome = 0;
            asked = false;
        }
        if (!asked && std::filesystem::exists(path)) {
            asked = true;
            // The callback shares ownership of the outcome, because an answer may come after this
            // routine has given up.
            engine::PhotoAlbum::SaveImage(path,
                                          [outcome](bool success) { *outcome = success ? 1 : 2; });
        }
        co_yield engine::WaitForSeconds(N::albumPollSeconds);
    }
    if (*outcome != 1) {
        Debug::LogWarning("PhotoAlbumSaver: " + path + " did not reach the album");
        co_return;
    }
    if (raiseEvent) {
        event.Invoke();
    }
}

}  // namespace blockbox
