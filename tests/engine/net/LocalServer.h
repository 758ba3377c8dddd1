#pragma once
// A cpp-httplib server on 127.0.0.1 with an ephemeral port, run on its own thread, a gate
// that holds its handlers, and a socket that listens but never answers.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace nettest {

class LocalServer {
public:
    httplib::Server server;

    // Register routes on `server` first.
    void Start() {
        // One request per connection, so stopping never waits out an idle keep-alive.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            throw std::runtime_error("Cannot bind the test server on 127.0.0.1");
        }
        // The socket listens from here on, so requests queue until the thread accepts.
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        server.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

private:
    int port_ = 0;
    std::thread thread_;
};

// Holds server handlers until the test opens it, or until enough of them are inside. The
// waits end anyway after a safety time, so a broken test cannot hang the server.
class Gate {
public:
    // Waits until the gate opens; false when the safety time ran out first.
    bool Pass() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kSafety, [this] { return open_; });
    }
    // Waits until `count` handlers are inside (or the gate opens).
    bool Meet(int count) {
        std::unique_lock lock(mutex_);
        ++inside_;
        changed_.notify_all();
        return changed_.wait_for(lock, kSafety, [&] { return open_ || inside_ >= count; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        open_ = false;
        inside_ = 0;
    }

private:
    static constexpr std::chrono::seconds kSafety{20};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int inside_ = 0;
};

// The kernel completes the handshake into the backlog, nobody reads: a server that hangs.
class SilentSocket {
public:
    SilentSocket() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("Cannot open the silent socket");
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentSocket() { close(fd_); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace nettest
