#include "engine/net/FileUrl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/text/HexDigit.h"

namespace engine {
namespace {

bool PercentDecode(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%41" decodes to 4 * 16 + 1 = 65, 'A', while a text ending in
        // "%4" fails.
        if (i + 2 >= text.size()) {
            return false;
        }
        int high = HexDigitValue(text[i + 1]);
        int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

}  // namespace

std::string FileUrl::ToPath(const std::string& url, std::string& error) {
    const std::string prefix = "file://";
    if (url.size() < prefix.size() || url.compare(0, prefix.size(), prefix) != 0) {
        error = "Not a file URL: " + url;
        return "";
    }
    std::string rest = url.substr(prefix.size());
    size_t slash = rest.find('/');
    std::string host = slash == std::string::npos ? rest : rest.substr(0, slash);
    if (!host.empty() && host != "localhost") {
        error = "File URL names a remote host: " + url;
        return "";
    }
    if (slash == std::string::npos) {
        error = "File URL has no path: " + url;
        return "";
    }
    std::string encoded = rest.substr(slash);
    // Cut before decoding, so an escaped "%3F" stays in the path as a literal question mark.
    if (size_t query = encoded.find_first_of("?#"); query != std::string::npos) {
        encoded.resize(query);
    }
    std::string path;
    // A decoded zero byte is refused because open() takes a C string and would stop at it, naming
    // a different file.
    if (!PercentDecode(encoded, path) || path.find('\0') != std::string::npos) {
        error = "File URL has a bad escape: " + url;
        return "";
    }
    return path;
}

bool FileUrl::Read(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& data,
                   std::string& error) {
    // O_NONBLOCK so a FIFO cannot stall the network thread before fstat refuses it.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "Cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Checks the open descriptor, so the type and size belong to the very file being read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        error = "Not a regular file: " + path;
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        close(fd);
        error = "File larger than the limit of " + std::to_string(maxBytes) + " bytes: " + path;
        return false;
    }
    data.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // read() may return fewer bytes than asked for, hence the loop. A file that shrank after fstat
    // ends it early and fails below.
    while (done < data.size()) {
        ssize_t got = read(fd, data.data() + done, data.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    close(fd);
    if (done != data.size()) {
        error = "Cannot read all of " + path;
        data.clear();
        return false;
    }
    return true;
}

}  // namespace engine
