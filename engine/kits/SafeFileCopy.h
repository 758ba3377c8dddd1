#pragma once
// Copies a file into a folder so that it is either there complete or not at all: the
// bytes go to a hidden temporary name, are flushed to disk, and the file is renamed into
// place without ever replacing an existing file (" (2)", " (3)"... are tried instead).
#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct CopyOutcome {
    bool succeeded = false;
    std::string path;   // where the file is now
    std::string error;  // why not
};

class SafeFileCopy {
public:
    // `fileName` empty: the source's own name.
    static CopyOutcome CopyInto(const std::string& source, const std::string& folder,
                                const std::string& fileName = "");
    // Writes `bytes` the same way (messages, pictures made in memory).
    static CopyOutcome WriteInto(std::span<const uint8_t> bytes, const std::string& folder,
                                 const std::string& fileName);
    // Renames a finished file (already flushed) in `folder` to `fileName`, or the first
    // free numbered name; never replaces a file. On failure `temporary` is removed.
    static CopyOutcome MoveIntoPlace(const std::string& temporary, const std::string& folder,
                                     const std::string& fileName);
    // "replay.mp4", 2 -> "replay (2).mp4".
    static std::string NumberedName(const std::string& fileName, int number);
};

}  // namespace engine
