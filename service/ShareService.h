#pragma once
// The game's web service as a small local program on 127.0.0.1: registration, upload
// tickets, the multipart upload (checked field by field), the banner list, the gallery's
// counts, records and pictures, and the configuration text that names this server. It starts
// with a few shared levels of the game's own starter content.
//
// For the hostile tests a fault can be switched on: slow replies, huge replies, malformed
// level JSON, addresses of other schemes, path-like tickets, redirects to other hosts.
//
// Requests (the paths are ServiceProtocol's):
//   GET  /config?v=...        "server|<base address>"
//   GET  /register            a new user id
//   GET  /ticket              8 letters and digits
//   POST /upload              kind, user, name, version, level (<ticket>.json), image
//                             (<ticket>.jpg); "ok", or 400 with what was wrong
//   GET  /banners?v=...       lines "server|<picture address>|<title>|banner"
//   GET  /count/new|old       the number of shared levels
//   GET  /record/new|old/<n>  "<level JSON>\t<picture address>\t<title>"
//   GET  /pictures/<name>     a JPEG
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace shareservice {

enum class Fault {
    None,
    Slow,               // every reply waits slowSeconds first
    Huge,               // replies of hugeBytes bytes
    MalformedJson,      // records carry level texts that are no valid level JSON
    WrongScheme,        // banner and picture addresses are file:// and ftp://
    PathTicket,         // tickets like "../../x1"
    RedirectElsewhere,  // every reply redirects to another host
    HugePicture,        // pictures claim 30000 x 30000 pixels
    BadCount,           // the count is not an integer
};

struct SharedItem {
    std::string levelJson;
    std::string pictureName;
    std::string title;
};

struct Upload {
    std::map<std::string, std::string> fields;
    std::string levelFileName;
    std::string levelContentType;
    std::string imageFileName;
    std::string imageContentType;
    std::string problem;  // empty when every field checked out
};

class ShareService {
public:
    // Loads the starter items from `assetsFolder` (the game's assets/).
    explicit ShareService(std::string assetsFolder);
    ~ShareService();
    ShareService(const ShareService&) = delete;
    ShareService& operator=(const ShareService&) = delete;

    // Listens on 127.0.0.1 (port 0: any free one); returns the port.
    int Start(int port = 0);
    void Stop();
    // Serves in the calling thread until stopped (the program).
    void Run(int port);

    std::string BaseAddress() const;
    int port() const { return port_; }

    std::atomic<Fault> fault{Fault::None};
    double slowSeconds = 5.0;
    size_t hugeBytes = 48u * 1024 * 1024;

    // What arrived (copies, thread-safe).
    std::vector<Upload> uploads() const;
    std::vector<SharedItem> items() const;
    int requestCount() const { return requests_; }

private:
    void Routes();
    bool Prepare(const void* request, void* response);
    std::string PictureAddress(const std::string& name) const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<int> nextUser_{1};
    std::atomic<int> nextTicket_{1};
    mutable std::mutex mutex_;
    std::vector<SharedItem> items_;
    std::map<std::string, std::string> pictures_;
    std::vector<Upload> uploads_;
};

}  // namespace shareservice
