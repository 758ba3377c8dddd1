/*
 * Finds the user's home, video and picture folders: Videos and Pictures both go through Lookup,
 * which asks xdg-user-dir and falls back to a folder under Home.
 */
#include "engine/kits/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/kits/ProcessLauncher.h"

namespace engine {

std::string UserFolders::Home() {
    // An empty HOME counts as unset, so the account database is asked next and /tmp is the last
    // resort.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        return user->pw_dir;
    }
    return "/tmp";
}

std::string UserFolders::Lookup(const std::string& kind, const std::string& fallback) {
    std::string home = Home();
    LaunchResult run = ProcessLauncher::Run({"xdg-user-dir", kind}, 5.0, true);
    if (run.succeeded() && run.exited) {
        std::string folder = run.output;
        // The answer ends in a newline: "/home/u/Clips\n" becomes "/home/u/Clips". A newline still
        // inside afterwards means several lines, which are refused below.
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) {
            folder.pop_back();
        }
        // The tool answers $HOME itself for a folder the user never set up.
        bool usable = !folder.empty() && folder[0] == '/' &&
                      folder.find('\n') == std::string::npos && folder != home &&
                      folder != home + "/";
        if (usable) {
            return folder;
        }
    }
    return home + "/" + fallback;
}

std::string UserFolders::Videos() {
    return Lookup("VIDEOS", "Videos");
}

std::string UserFolders::Pictures() {
    return Lookup("PICTURES", "Pictures");
}

}  // namespace engine
