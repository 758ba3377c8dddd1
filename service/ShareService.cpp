/*
 * Serves a small gallery over HTTP on the loopback address, with its data held in memory. The
 * constructor loads starter levels, draws their pictures and registers the handlers; after that
 * either Start serves from a background thread or Run serves in the caller's. Each handler first
 * passes through Prepare, which counts the request and may answer it with a fault. An accepted
 * upload joins the same lists as the starters, so the count, record and picture routes show it at
 * once. Handlers can run in parallel, so the lists are guarded by mutex_ and the counters are
 * atomic.
 */
#include "service/ShareService.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/JsonCodec.h"

namespace shareservice {

namespace {

// Sections: starter content; pictures; faults; routes.

std::string ReadText(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, not an error; the constructor relies on
    // this to pass over missing levels.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A small picture of the item: a two-colour tile with a border, as a JPEG.
std::string TilePicture(int hue) {
    constexpr int kSide = 256;
    auto texture = engine::New<engine::Texture2D>(kSide, kSide);
    std::vector<engine::Color32> pixels(kSide * kSide);
    const engine::Color32 palette[] = {
        {255, 170, 60, 255}, {90, 190, 255, 255}, {140, 220, 110, 255}, {250, 120, 170, 255}};
    engine::Color32 main = palette[hue % 4];
    engine::Color32 other = palette[(hue + 1) % 4];
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The border wins over the blocks, which are 64 pixels wide. Pixel (70, 20) lies in
            // block column 1 and row 0, an odd sum, so it takes the second colour.
            bool border = x < 12 || y < 12 || x >= kSide - 12 || y >= kSide - 12;
            bool block = (x / 64 + y / 64) % 2 == 0;
            pixels[y * kSide + x] = border  ? engine::Color32{255, 255, 255, 255}
                                    : block ? main
                                            : other;
        }
    }
    texture->SetPixels32(std::move(pixels));
    std::vector<uint8_t> jpeg = texture->EncodeToJPG(85);
    return std::string(jpeg.begin(), jpeg.end());
}

// The CRC-32 that PNG chunks carry, worked out bit by bit. 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is mixed in only for a set bit, without a
// branch.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 30000 is 0x7530 and becomes the bytes 00 00
// 75 30. Each cast keeps just the lowest eight bits.
std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG whose header claims 30000 x 30000 pixels (the rest is missing).
std::string HugePng() {
    // The chunk type is part of this string because the checksum covers type and data, but not the
    // length. The data is 4 + 4 + 5 = 13 bytes, the length written below. The explicit sizes 5 and
    // 8 matter: the first string holds zero bytes, at which a plain literal would be cut off.
    std::string header =
        "IHDR" + BigEndian(30000) + BigEndian(30000) + std::string("\x08\x02\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + header + BigEndian(Crc32(header));
}

// Looks at the two-byte start marker alone, so a picture that is damaged further on still passes.
bool IsJpeg(const std::string& bytes) {
    return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

bool IsSafeTicket(const std::string& ticket) {
    if (ticket.size() != 8) {
        return false;
    }
    for (char c : ticket) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

ShareService::ShareService(std::string assetsFolder)
    : server_(std::make_unique<httplib::Server>()) {
    const std::pair<const char*, const char*> starters[] = {
        {"Levels/FirstLevel.json", "My first house"},
        {"Levels/Named/Castle.json", "Big castle"},
        {"Levels/Named/SpaceTrip.json", "Space trip"},
    };
    int hue = 0;
    for (const auto& [file, title] : starters) {
        std::filesystem::path path = std::filesystem::path(assetsFolder) / file;
        std::string text = ReadText(path);
        // hue moves on only for a level that was loaded, so picture names have no gaps: without
        // the second file, the third level becomes starter1.jpg.
        if (text.empty()) {
            continue;
        }
        // One line: the record's fields are split at tabs, which JSON text never holds raw.
        std::string compact = blockbox::JsonCodec::Serialize(blockbox::JsonCodec::Parse(text));
        std::string picture = "starter" + std::to_string(hue) + ".jpg";
        pictures_[picture] = TilePicture(hue);
        items_.push_back({compact, picture, title});
        ++hue;
    }
    // The banners route names these two pictures, so the keys must match there.
    pictures_["banner0.jpg"] = TilePicture(2);
    pictures_["banner1.jpg"] = TilePicture(3);
    Routes();
}

ShareService::~ShareService() {
    // The serving thread must end before the members go: its handlers use the lists and the mutex,
    // and destroying a std::thread that is still joinable ends the program.
    Stop();
}

int ShareService::Start(int port) {
    // One request for each connection, so an idle client does not hold a connection open while the
    // server stops.
    server_->set_keep_alive_max_count(1);
    // Binding happens in the calling thread, so a port that is taken shows up here as an
    // exception. port_ must be set before serving begins, because the handlers build addresses
    // from it.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Returning only once the server runs lets the caller connect, or call Stop, straight away.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

void ShareService::Run(int port) {
    server_->set_keep_alive_max_count(1);
    if (!server_->bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    port_ = port;
    server_->listen_after_bind();
}

void ShareService::Stop() {
    server_->stop();
    // There is no thread to join after Run, or on a second call, such as the destructor's after an
    // explicit Stop.
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string ShareService::BaseAddress() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string ShareService::PictureAddress(const std::string& name) const {
    switch (fault.load()) {
        case Fault::WrongScheme:
            return "file:///etc/passwd";
        default:
            return BaseAddress() + "/pictures/" + name;
    }
}

// The copy is made while the lock is held, so the caller can walk the result while new uploads
// arrive.
std::vector<Upload> ShareService::uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

std::vector<SharedItem> ShareService::items() const {
    std::lock_guard lock(mutex_);
    return items_;
}

// Applies the slow and redirect faults; false when the reply is already made.
bool ShareService::Prepare(const void*, void* response) {
    // The header declares no httplib request or response type, hence the void pointers; the caller
    // must pass a real Response.
    auto& reply = *static_cast<httplib::Response*>(response);
    ++requests_;
    // Slow only delays and then lets the handler answer as usual. Handlers take the mutex after
    // Prepare, so the sleep does not hold up other requests. slowSeconds is a plain field: set it
    // before switching the fault on.
    if (fault == Fault::Slow) {
        std::this_thread::sleep_for(std::chrono::duration<double>(slowSeconds));
    }
    if (fault == Fault::RedirectElsewhere) {
        reply.set_redirect("http://203.0.113.7/elsewhere");
        return false;
    }
    if (fault == Fault::Huge) {
        reply.set_content(std::string(hugeBytes, 'x'), "text/plain");
        return false;
    }
    return true;
}

void ShareService::Routes() {
    using httplib::Request;
    using httplib::Response;
    auto& s = *server_;
    s.Get("/config", [this](const Request& q, Response& r) {
        if (Prepare(&q, &r)) {
            r.set_content("server|" + BaseAddress() + "\n", "text/plain");
        }
    });
    s.Get("/register", [this](const Request& q, Response& r) {
        if (Prepare(&q, &r)) {
            char id[16];
            std::snprintf(id, sizeof(id), "kid%04d", nextUser_++);
            r.set_content(id, "text/plain");
        }
    });
    s.Get("/ticket", [this](const Request& q, Response& r) {
        if (!Prepare(&q, &r)) {
            return;
        }
        if (fault == Fault::PathTicket) {
            r.set_content("../../x1", "text/plain");
            return;
        }
        char ticket[16];
        // The first ticket is T0000001, eight letters and digits, which is the form IsSafeTicket
        // accepts.
        std::snprintf(ticket, sizeof(ticket), "T%07d", nextTicket_++);
        r.set_content(ticket, "text/plain");
    });
    s.Post("/upload", [this](const Request& q, Response& r) {
        if (!Prepare(&q, &r)) {
            return;
        }
        Upload upload;
        for (const char* name : {"kind", "user", "name", "version"}) {
            if (q.has_file(name)) {
                upload.fields[name] = q.get_file_value(name).content;
            }
        }
        // Keeps the first problem only, but the checks go on, so the stored Upload still shows the
        // file names and types that came after it.
        auto problem = [&](const std::string& what) {
            if (upload.problem.empty()) {
                upload.problem = what;
            }
        };
        // Reading a field that was not sent adds it as an empty string, which then fails these
        // checks. The name is not checked and may be empty.
        if (upload.fields["kind"] != "level")
            problem("kind");
        if (upload.fields["user"].empty())
            problem("user");
        if (upload.fields["version"] != "2")
            problem("version");
        std::string ticket;
        if (!q.has_file("level")) {
            problem("level");
        } else {
            auto level = q.get_file_value("level");
            upload.levelFileName = level.filename;
            upload.levelContentType = level.content_type;
            // The ticket is the part before the first dot. From T0000001.v2.json it is T0000001,
            // and the comparison with T0000001.json then refuses the name.
            ticket = level.filename.substr(0, level.filename.find('.'));
            if (!IsSafeTicket(ticket) || level.filename != ticket + ".json")
                problem("level file name");
            if (level.content_type != "application/json")
                problem("level content type");
            if (!blockbox::JsonCodec::Parse(level.content).IsObject())
                problem("level JSON");
            upload.fields["level"] = level.content;
        }
        std::string image;
        if (!q.has_file("image")) {
            problem("image");
        } else {
            auto file = q.get_file_value("image");
            upload.imageFileName = file.filename;
            upload.imageContentType = file.content_type;
            // The image part is named .png but must hold JPEG bytes and say image/jpeg; it is
            // stored and served as .jpg.
            if (file.filename != ticket + ".png")
                problem("image file name");
            if (file.content_type != "image/jpeg")
                problem("image content type");
            if (!IsJpeg(file.content))
                problem("image bytes");
            image = file.content;
        }
        std::lock_guard lock(mutex_);
        // Recorded before the verdict, so uploads() also lists the refused ones with their
        // problem.
        uploads_.push_back(upload);
        if (!upload.problem.empty()) {
            r.status = 400;
            r.set_content("bad " + upload.problem, "text/plain");
            return;
        }
        std::string picture = ticket + ".jpg";
        // A ticket used twice replaces the picture but adds another item, and both items then show
        // the newer picture.
        pictures_[picture] = image;
        std::string compact =
            blockbox::JsonCodec::Serialize(blockbox::JsonCodec::Parse(upload.fields["level"]));
        items_.push_back({compact, picture, upload.fields["name"]});
        r.set_content("ok", "text/plain");
    });
    s.Get("/banners", [this](const Request& q, Response& r) {
        if (Prepare(&q, &r)) {
            std::string other = fault == Fault::WrongScheme ? "ftp://127.0.0.1/banner.jpg"
                                                            : PictureAddress("banner1.jpg");
            // The note line in the middle is not a banner, so a reader of this list has to pass
            // over it and still find two.
            r.set_content("server|" + PictureAddress("banner0.jpg") + "|Build a castle|banner\n" +
                              "note|not a banner\n" + "server|" + other + "|Fly to space|banner\n",
                          "text/plain");
        }
    });
    auto count = [this](const Request& q, Response& r) {
        if (!Prepare(&q, &r)) {
            return;
        }
        if (fault == Fault::BadCount) {
            r.set_content("3.5", "text/plain");
            return;
        }
        std::lock_guard lock(mutex_);
        r.set_content(std::to_string(items_.size()), "text/plain");
    };
    s.Get("/count/new", count);
    s.Get("/count/old", count);
    auto record = [this](const Request& q, Response& r) {
        if (!Prepare(&q, &r)) {
            return;
        }
        std::lock_guard lock(mutex_);
        // Records count from 1. A number too big for stoul throws and leaves n at 0, so it gets
        // the same 404 as 0 or a number past the end; with three items, 3 reads items_[2].
        size_t n = 0;
        try {
            n = std::stoul(q.matches[1]);
        } catch (const std::exception&) {
        }
        if (n < 1 || n > items_.size()) {
            r.status = 404;
            return;
        }
        // The reference holds only under the lock, since an upload may make the vector move its
        // items.
        const SharedItem& item = items_[n - 1];
        std::string level = fault == Fault::MalformedJson
                                ? R"({"info":{"cameraSize":"big"},"pieces":{"1":"Block;1;2"}})"
                                : item.levelJson;
        r.set_content(level + "\t" + PictureAddress(item.pictureName) + "\t" + item.title,
                      "text/plain");
    };
    s.Get(R"(/record/new/(\d+))", record);
    s.Get(R"(/record/old/(\d+))", record);
    // The pattern admits no slash, and the name is looked up in the map, not on disk.
    s.Get(R"(/pictures/([A-Za-z0-9_.-]+))", [this](const Request& q, Response& r) {
        if (!Prepare(&q, &r)) {
            return;
        }
        if (fault == Fault::HugePicture) {
            r.set_content(HugePng(), "image/png");
            return;
        }
        std::lock_guard lock(mutex_);
        auto picture = pictures_.find(q.matches[1]);
        if (picture == pictures_.end()) {
            r.status = 404;
            return;
        }
        r.set_content(picture->second, "image/jpeg");
    });
}

}  // namespace shareservice
