#pragma once
// Puts screenshots into the user's photo album: SaveScreenshot numbers and time-stamps a
// file name, captures the screen into the data folder and copies it into the album;
// SaveExisting copies an image file that is already there. The event is raised only once
// the picture is in the album; the wait for it gives up after
// SharingNames::maxAlbumPolls polls of SharingNames::albumPollSeconds.
#include <ctime>
#include <string>

#include "engine/core/Action.h"
#include "engine/coroutine/Coroutine.h"

namespace blockbox {

class PhotoAlbumSaver {
public:
    PhotoAlbumSaver() = delete;

    static inline engine::Action<> screenshotSaved;
    static inline engine::Action<> imageSaved;

    // `albumName` is not used: the album is the app's folder among the user's pictures.
    static engine::Coroutine SaveScreenshot(std::string fileName, std::string albumName,
                                            bool raiseEvent);
    static engine::Coroutine SaveExisting(std::string path, bool raiseEvent);

    static int GetShotCounter();
    static void SetShotCounter(int value);
    // name + separator + number + separator + local time stamp + extension.
    static std::string ShotFileName(const std::string& name, int number, std::time_t when);
    // The data folder's path of a screenshot file name.
    static std::string ShotPath(const std::string& fileName);

private:
    // Copies into the album and waits (bounded) for the answer; true once it is there.
    static engine::Coroutine CopyToAlbum(std::string path, bool raiseEvent,
                                         const engine::Action<>& event);
};

}  // namespace blockbox
