/*
 * Opens web links in the user's browser through xdg-open. Install makes Open the application's
 * link handler; Open checks the link and the desktop on the calling thread, then starts the
 * program in the background so that the caller does not wait.
 */
#include "engine/kits/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/kits/KitsSystem.h"
#include "engine/kits/ProcessLauncher.h"

namespace engine {

void UrlOpener::Install() {
    Application::SetUrlOpener(&UrlOpener::Open);
}

bool UrlOpener::IsWebLink(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    bool hostGiven = url.size() > (lower.rfind("https://", 0) == 0 ? 8u : 7u);
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a byte above 0x7F would be negative and count as a control character.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    return web && hostGiven && clean;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Debug::LogWarning("Refused to open a link that is not a plain http or https URL: " + url);
        return false;
    }
    if (ProcessLauncher::desktopDisabled()) {
        Debug::Log("Desktop disabled; not opening " + url);
        return false;
    }
    if (ProcessLauncher::FindOnPath("xdg-open").empty()) {
        Debug::LogWarning("Cannot open " + url + ": xdg-open is not installed");
        return false;
    }
    KitsSystem::RunInBackground([url] {
        LaunchResult run = ProcessLauncher::Run({"xdg-open", url}, 10.0);
        if (!run.succeeded()) {
            Debug::LogWarning("Opening " + url + " failed: " + run.error);
        }
    });
    // True means that the start was handed over; a later failure is only logged.
    return true;
}

}  // namespace engine
