// file:// URLs: any text converts or is refused without fault; an accepted URL gives an
// absolute path without NUL, and that path written back as a URL (every byte escaped) gives
// the same path. Reading is bounded: a file in a private folder, holding the input, reads
// back whole under a limit at least its size and is refused under a smaller one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/net/FileUrl.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Every byte but the slashes as a %XX escape.
std::string EscapeAll(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : path) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '/') {
            url += c;
            continue;
        }
        url += '%';
        url += kHex[byte >> 4];
        url += kHex[byte & 0xF];
    }
    return url;
}

const std::filesystem::path& CaseFile() {
    // The folder's name lives before the exit handler is registered, so it outlives it.
    static std::string folder;
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fileurl-fuzz-XXXXXX");
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        folder = pattern;
        std::atexit([] { std::filesystem::remove_all(folder); });
        return std::filesystem::path(folder) / "case";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string url(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::string path = engine::FileUrl::ToPath(url, error);
    if (path.empty()) {
        FUZZ_CHECK(!error.empty());
    } else {
        FUZZ_CHECK(path[0] == '/');
        FUZZ_CHECK(path.find('\0') == std::string::npos);
        std::string again;
        FUZZ_CHECK(engine::FileUrl::ToPath(EscapeAll(path), again) == path);
    }

    {
        std::ofstream out(CaseFile(), std::ios::binary | std::ios::trunc);
        out.write(url.data(), static_cast<std::streamsize>(url.size()));
    }
    const std::uint64_t limit = size > 0 ? data[0] : 0;
    std::vector<std::uint8_t> read;
    std::string readError;
    bool fits = engine::FileUrl::Read(CaseFile(), limit, read, readError);
    FUZZ_CHECK(fits == (size <= limit));
    if (fits) {
        FUZZ_CHECK(read == std::vector<std::uint8_t>(data, data + size));
    } else {
        FUZZ_CHECK(!readError.empty());
    }
    return 0;
}
