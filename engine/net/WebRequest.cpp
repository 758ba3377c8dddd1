/*
 * Builds a web request, checks its URL, hands it to the network thread and publishes the outcome
 * to the caller. The factories go through Create, which records a refusal instead of failing.
 * SendWebRequest then either finishes at once with that refusal or copies the settings into the
 * shared WebTransfer and submits it. A result comes back through Deliver; Deliver, Abort and a
 * refusal all end in Finish, which sets isDone and completes the operation.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/net/NetSystem.h"
#include "engine/net/NetWorker.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The URL's scheme in lower case, or empty when it has none.
std::string SchemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return "";
    }
    // A colon further along a path does not count: "/a:b" stops at the slash and has no scheme.
    // "localhost:80" does yield "localhost", which RefusalFor then turns down.
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!ok) {
            return "";
        }
    }
    return Lower(url.substr(0, colon));
}

// Why the URL cannot be requested, or empty when it can.
std::string RefusalFor(const std::string& url, const std::string& method) {
    if (url.empty()) {
        return "Refused an empty URL";
    }
    // Bytes from 0x80 up pass, so raw UTF-8 in a URL is accepted.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            return "Refused a URL with spaces or control characters: " + url;
        }
    }
    std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        return "Refused URL scheme '" + scheme + "' (only http, https and file): " + url;
    }
    if (url.compare(scheme.size(), 3, "://") != 0) {
        return "Refused a URL without '//' after the scheme: " + url;
    }
    if (scheme == "file" && method != "GET") {
        return "Refused " + method + " to a file URL: file URLs can only be read";
    }
    return "";
}

bool IsHeaderNameChar(unsigned char c) {
    static const std::string separators = "()<>@,;:\\\"/[]?={} \t";
    return c > 0x20 && c < 0x7f && separators.find(static_cast<char>(c)) == std::string::npos;
}

}  // namespace

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

WebRequest::WebRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)), transfer_(std::make_shared<WebTransfer>()) {
    transfer_->url = url_;
    transfer_->method = method_;
    transfer_->isFileUrl = SchemeOf(url_) == "file";
}

WebRequest::~WebRequest() {
    // The network thread drops the transfer on its next pass.
    if (sent_ && !transfer_->finished()) {
        transfer_->abortRequested = true;
    }
}

std::shared_ptr<WebRequest> WebRequest::Create(const std::string& url, const std::string& method) {
    // The constructor is private, so std::make_shared cannot call it.
    std::shared_ptr<WebRequest> request(new WebRequest(url, method));
    request->refusal_ = RefusalFor(url, method);
    if (!request->refusal_.empty()) {
        Debug::LogWarning(request->refusal_);
    }
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    return Create(url, "GET");
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) {
    auto request = Create(url, "GET");
    request->isTexture_ = true;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const MultipartForm& form) {
    auto request = Create(url, "POST");
    request->transfer_->isMultipart = true;
    request->transfer_->multipart = form.parts();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const WWWForm& form) {
    if (form.hasBinaryData()) {
        return Post(url, form.multipart());
    }
    return Post(url, form.UrlEncoded(), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const std::string& body,
                                             const std::string& contentType) {
    auto request = Create(url, "POST");
    request->transfer_->body = body;
    if (!contentType.empty()) {
        request->SetRequestHeader("Content-Type", contentType);
    }
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // The network thread reads the headers once the transfer is submitted, so they are frozen from
    // then on.
    if (sent_) {
        throw std::logic_error("SetRequestHeader after the request was sent: " + name);
    }
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
            return IsHeaderNameChar(static_cast<unsigned char>(c));
        })) {
        throw std::invalid_argument("Bad request header name: '" + name + "'");
    }
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it. A CR or
    // LF would end this header and start another.
    if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
        throw std::invalid_argument("Request header " + name + " has a line break in its value");
    }
    auto& headers = transfer_->headers;
    std::string key = Lower(name);
    // Names match without regard to case, so setting "content-type" after Post replaces the
    // "Content-Type" value rather than sending both. The entry keeps its first spelling.
    auto same = std::find_if(headers.begin(), headers.end(),
                             [&](const auto& header) { return Lower(header.first) == key; });
    if (same != headers.end()) {
        same->second = value;
    } else {
        headers.emplace_back(name, value);
    }
}

std::string WebRequest::GetRequestHeader(const std::string& name) const {
    std::string key = Lower(name);
    for (const auto& [headerName, value] : transfer_->headers) {
        if (Lower(headerName) == key) {
            return value;
        }
    }
    return "";
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (disposed_) {
        throw std::logic_error("SendWebRequest on a disposed request: " + url_);
    }
    // operation_ is weak because the operation owns the request; a strong pointer back would keep
    // both alive forever.
    if (auto existing = operation_.lock()) {
        return existing;
    }
    auto operation = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    operation_ = operation;
    if (sent_) {
        // Sent before and its operation was dropped: hand out a new one in the same state.
        if (isDone) {
            operation->Complete();
        }
        return operation;
    }
    sent_ = true;
    // A refusal is reported like a failed connection, so callers check one place. operation_ is
    // already set here, which lets Finish complete it before the caller yields on it.
    if (!refusal_.empty()) {
        Finish(WebRequestResult::ConnectionError, refusal_);
        return operation;
    }
    WebTransfer& t = *transfer_;
    t.userAgent = Application::product().userAgent;
    // Seconds become whole milliseconds: 2.5 gives 2500, while 0 or less takes the default 10 and
    // gives 10000.
    t.connectTimeoutMs =
        static_cast<long>((connectTimeout > 0 ? connectTimeout : kDefaultConnectTimeout) * 1000);
    t.timeoutMs = static_cast<long>((timeout > 0 ? timeout : kDefaultTimeout) * 1000);
    t.maxResponseBytes = maxResponseBytes > 0 ? maxResponseBytes : kDefaultMaxResponseBytes;
    // A limit of 9 becomes 5 and -1 becomes 0.
    t.redirectLimit = std::clamp(redirectLimit, 0, kMaxRedirects);
    // Weak, since the request already owns the transfer.
    t.owner = weak_from_this();
    NetSystem::Install();
    NetSystem::Track(shared_from_this());
    // Submitting comes last: from here the network thread may read the transfer, so every request
    // field must be written by now.
    NetWorker::Get().Submit(transfer_);
    return operation;
}

void WebRequest::Abort() {
    if (!sent_ || isDone) {
        return;
    }
    // The flag goes up before the wake, so the woken loop finds it set.
    transfer_->abortRequested = true;
    NetWorker::Get().Wake();
    // Finishes without waiting for the network thread. Whatever the transfer still brings back is
    // dropped by Deliver, because isDone is already true.
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::Dispose() {
    // Runs before disposed_ is set and may complete the operation, so a routine waiting on it is
    // not left hanging. The result, error and response code stay readable afterwards.
    Abort();
    disposed_ = true;
    downloadHandler.data.clear();
    // clear() alone keeps the capacity, and a body can be many megabytes.
    downloadHandler.data.shrink_to_fit();
    responseHeaders_.clear();
}

bool WebRequest::Wait(double seconds) {
    // An unsent request returns false at once, as no transfer would ever end the wait.
    if (isDone || !sent_) {
        return isDone;
    }
    transfer_->WaitFinished(seconds);
    // Delivery is tried even after a timeout; isDone, not the wait's answer, tells the caller
    // whether the result arrived.
    NetSystem::DeliverCompleted();
    return isDone;
}

bool WebRequest::WaitUntilTransferred(double seconds) {
    if (isDone || !sent_) {
        return isDone;
    }
    // After true, isDone is still false until NetSystem delivers the result.
    return transfer_->WaitFinished(seconds);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    // The transfer stores names in lower case, so the lookup does too. A missing header and an
    // empty one both give "".
    auto found = responseHeaders_.find(Lower(name));
    return found == responseHeaders_.end() ? "" : found->second;
}

float WebRequest::uploadProgress() const {
    return transfer_->uploadProgress;
}

float WebRequest::downloadProgress() const {
    return transfer_->downloadProgress;
}

void WebRequest::Deliver(WebTransfer& transfer) {
    if (isDone || disposed_) {
        return;  // aborted on this side already
    }
    responseCode = transfer.responseCode;
    // The body and headers are moved, not copied, which leaves the transfer without them. Finish
    // must come after, so that whoever sees the operation complete finds every field filled.
    downloadHandler.data = std::move(transfer.data);
    responseHeaders_ = std::move(transfer.responseHeaders);
    Finish(transfer.result, transfer.error);
}

void WebRequest::RefreshProgress() {
    if (auto operation = operation_.lock(); operation && !isDone) {
        operation->progress = downloadProgress();
    }
}

void WebRequest::Finish(WebRequestResult outcome, std::string message) {
    isDone = true;
    result = outcome;
    error = std::move(message);
    // The fields are set even when nobody holds the operation any more; SendWebRequest completes a
    // new one from isDone.
    if (auto operation = operation_.lock()) {
        operation->Complete();
    }
}

}  // namespace engine
