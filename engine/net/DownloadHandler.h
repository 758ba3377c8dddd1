#pragma once
// The body a web request received.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DownloadHandler {
public:
    std::vector<uint8_t> data;

    // The body read as UTF-8 text.
    std::string text() const { return std::string(data.begin(), data.end()); }
};

}  // namespace engine
