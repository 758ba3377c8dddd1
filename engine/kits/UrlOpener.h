#pragma once
// Opens web links in the desktop's browser (xdg-open, started with an argument vector).
// Install() makes Application::OpenURL use it.
#include <string>

namespace engine {

class UrlOpener {
public:
    static void Install();
    // True when the link was handed to xdg-open. Only http and https links are opened;
    // with the NO_DESKTOP environment setting nothing is started and false is returned.
    static bool Open(const std::string& url);
    // Whether `url` is an http(s) link with no spaces or control characters.
    static bool IsWebLink(const std::string& url);
};

}  // namespace engine
