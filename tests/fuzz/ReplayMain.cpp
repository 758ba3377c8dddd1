// Feeds a fuzz harness every file under the folders (or the files) named on the command
// line, without libFuzzer, so any compiler's test build replays the saved cases. A case that
// crashes ends the program as it would end the fuzzer; a folder with no cases fails too, so
// a mistyped corpus path cannot pass unnoticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> cases;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    cases.push_back(entry.path());
                }
            }
        } else if (std::filesystem::is_regular_file(path)) {
            cases.push_back(path);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    if (cases.empty()) {
        std::fprintf(stderr, "replay: no cases to run\n");
        return 2;
    }
    std::sort(cases.begin(), cases.end());
    for (const std::filesystem::path& path : cases) {
        std::vector<std::uint8_t> bytes = ReadFile(path);
        // A copy of exactly the case's size, so reads past its end show under the sanitizers.
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size() ? bytes.size() : 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        LLVMFuzzerTestOneInput(exact.get(), bytes.size());
    }
    std::printf("replay: %zu cases ran\n", cases.size());
    return 0;
}
