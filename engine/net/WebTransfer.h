#pragma once
// What a web request hands to the network thread and what comes back. The request side
// is written before the transfer is queued and read-only afterwards; the outcome side is
// written by the network thread and read only after `finished` is set.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/FormPart.h"
#include "engine/net/WebRequestResult.h"

namespace engine {

class WebRequest;

struct WebTransfer {
    // Request.
    std::string url;
    std::string method;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<FormPart> multipart;
    bool isMultipart = false;
    bool isFileUrl = false;
    std::string userAgent;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
    long redirectLimit = 0;
    uint64_t maxResponseBytes = 0;

    // Outcome.
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    long responseCode = 0;
    std::string statusLine;
    std::vector<uint8_t> data;
    std::map<std::string, std::string> responseHeaders;  // names in lower case
    bool tooLarge = false;

    // Shared while running.
    std::atomic<bool> abortRequested{false};
    std::atomic<float> uploadProgress{0.0f};
    std::atomic<float> downloadProgress{0.0f};

    std::weak_ptr<WebRequest> owner;

    // Set once by the network thread when the outcome is complete.
    void MarkFinished();
    bool WaitFinished(double seconds);
    bool finished() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
};

}  // namespace engine
