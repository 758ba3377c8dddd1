#pragma once
// Reading file:// URLs: a local regular file, never a directory listing or a device.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUrl {
public:
    // "file:///tmp/a%20b.png" -> "/tmp/a b.png"; empty with `error` set when the URL has a
    // remote host or no absolute path.
    static std::string ToPath(const std::string& url, std::string& error);
    // Reads at most `maxBytes`; false with `error` set otherwise.
    static bool Read(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& data,
                     std::string& error);
};

}  // namespace engine
