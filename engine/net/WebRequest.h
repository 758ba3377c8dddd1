#pragma once
// An HTTP(S) or local-file request that runs on the network thread and is awaited from a
// routine:
//
//     auto request = WebRequest::Get(url);
//     co_yield request->SendWebRequest();
//     if (!request->error.empty()) { ... } else { use(request->downloadHandler.text()); }
//
// Only http, https and file URLs are accepted; redirects go to http or https only, at
// most `redirectLimit` times. Every request has a connect and a total timeout and a cap on
// the body's size; TLS peers are verified. The outcome fields are written on the main
// thread when the frame loop delivers the result (NetSystem), so they never change under
// a running routine's feet.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/DownloadHandler.h"
#include "engine/net/MultipartForm.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequestAsyncOperation.h"
#include "engine/net/WebRequestResult.h"

namespace engine {

struct WebTransfer;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTimeout = 30.0;
    static constexpr uint64_t kDefaultMaxResponseBytes = 32ull * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

    static std::shared_ptr<WebRequest> Get(const std::string& url);
    // Same as Get; the body is an image for DownloadHandlerTexture (kits) to decode.
    static std::shared_ptr<WebRequest> GetTexture(const std::string& url);
    static std::shared_ptr<WebRequest> Post(const std::string& url, const MultipartForm& form);
    static std::shared_ptr<WebRequest> Post(const std::string& url, const WWWForm& form);
    static std::shared_ptr<WebRequest> Post(const std::string& url, const std::string& body,
                                            const std::string& contentType);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings, read when the request is sent. Values <= 0 mean the default: a request
    // never runs without a timeout or a size cap.
    double connectTimeout = kDefaultConnectTimeout;  // seconds
    double timeout = kDefaultTimeout;                // seconds, the whole transfer
    uint64_t maxResponseBytes = kDefaultMaxResponseBytes;
    int redirectLimit = kMaxRedirects;  // clamped to [0, kMaxRedirects]

    // Throws std::invalid_argument for a name or value that would break the header block.
    void SetRequestHeader(const std::string& name, const std::string& value);
    std::string GetRequestHeader(const std::string& name) const;

    // Starts the transfer; yield the result from a routine. Sending twice returns the same
    // operation.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Stops a running transfer at once: isDone, error "Request aborted".
    void Abort();
    // Aborts if running and frees the body.
    void Dispose();
    // Blocks until the transfer ends (or `seconds` pass) and delivers it (tests, tools).
    // Call on the main thread. Returns isDone.
    bool Wait(double seconds = 60.0);
    // Blocks until the network thread is done with the transfer (or `seconds` pass) and
    // leaves the delivery to the next frame (tests of routines). Returns whether it is.
    bool WaitUntilTransferred(double seconds = 60.0);

    // Outcome, written on the main thread when the request completes.
    bool isDone = false;
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;  // empty on success
    long responseCode = 0;
    DownloadHandler downloadHandler;

    std::string GetResponseHeader(const std::string& name) const;
    const std::map<std::string, std::string>& GetResponseHeaders() const {
        return responseHeaders_;
    }
    bool isNetworkError() const { return result == WebRequestResult::ConnectionError; }
    bool isHttpError() const { return result == WebRequestResult::ProtocolError; }

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    bool isTextureRequest() const { return isTexture_; }
    bool isDisposed() const { return disposed_; }
    // 0..1; the download side is 1 only once the body is complete.
    float uploadProgress() const;
    float downloadProgress() const;

    // Called by NetSystem on the main thread.
    void Deliver(WebTransfer& transfer);
    void RefreshProgress();

private:
    WebRequest(std::string url, std::string method);
    static std::shared_ptr<WebRequest> Create(const std::string& url, const std::string& method);
    void Finish(WebRequestResult result, std::string error);

    std::string url_;
    std::string method_;
    std::string refusal_;  // why the URL was refused at creation
    bool isTexture_ = false;
    bool sent_ = false;
    bool disposed_ = false;
    std::shared_ptr<WebTransfer> transfer_;
    std::weak_ptr<WebRequestAsyncOperation> operation_;
    std::map<std::string, std::string> responseHeaders_;
};

}  // namespace engine
