#pragma once
// Who the engine runs for. The program names itself at start-up, before anything reads
// the data folder, sends a web request or files a picture; tests do the same.
#include <string>

namespace engine {

struct ProductIdentity {
    // Shown to people: the picture album's folder, mail headers.
    std::string name = "Untitled";
    // The data folder's name under $XDG_DATA_HOME; letters, digits and '-' only.
    std::string folderName = "untitled";
    // Sent with every web request.
    std::string userAgent;
    // Environment variables <prefix>_DATA_DIR and the like point folders elsewhere
    // (tests, automation); without a prefix none is read.
    std::string environmentPrefix;
};

}  // namespace engine
