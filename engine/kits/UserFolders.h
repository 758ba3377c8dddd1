#pragma once
// The user's well-known folders as the desktop names them (xdg-user-dir), with the usual
// fallbacks under $HOME. These may start a program: call them off the main thread.
#include <string>

namespace engine {

class UserFolders {
public:
    // xdg-user-dir VIDEOS, else $HOME/Videos.
    static std::string Videos();
    // xdg-user-dir PICTURES, else $HOME/Pictures.
    static std::string Pictures();
    static std::string Home();

    // `kind` is an xdg-user-dir name (VIDEOS, PICTURES...); `fallback` is under $HOME.
    static std::string Lookup(const std::string& kind, const std::string& fallback);
};

}  // namespace engine
