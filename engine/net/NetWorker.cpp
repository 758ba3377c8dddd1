// The network thread.
//   curl callbacks ........ body (with the size cap), headers, progress and abort
//   NetWorker ............. start, submit, wake, hand finished transfers over
//   Impl::Loop ............ the multi loop: start new transfers, run, collect, abort
//   Impl::Start ........... file URLs read at once; HTTP(S) set up and added
//   Impl::Configure ....... every curl option: protocols, redirects, timeouts, TLS, body
//   Impl::Complete ........ curl's result turned into the request's result and error text
#include "engine/net/NetWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/net/FileUrl.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

// One HTTP(S) transfer in the multi handle.
struct Running {
    // Curl's callbacks hold a raw pointer to this transfer, so the job shares ownership for as
    // long as its easy handle exists.
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    // Curl writes its error message straight into this buffer, so the Running must not move while
    // the handle is in use; holding it by unique_ptr keeps its address fixed.
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the mime parts and the header list.
    // The checks cover a job whose setup stopped partway.
    ~Running() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (mime) {
            curl_mime_free(mime);
        }
        if (headers) {
            curl_slist_free_all(headers);
        }
    }
};

// Appends one chunk of the body. A chunk that would pass the cap is dropped whole: with a cap of
// 100 and 90 bytes stored, 10 more fit but 20 do not. Complete looks at tooLarge to tell this from
// other write errors.
size_t OnBody(char* bytes, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    size_t length = size * count;
    if (transfer->data.size() + length > transfer->maxResponseBytes) {
        transfer->tooLarge = true;
        return 0;  // stops the transfer with CURLE_WRITE_ERROR
    }
    transfer->data.insert(transfer->data.end(), bytes, bytes + length);
    return length;
}

std::string Trim(std::string text) {
    // The cast to unsigned char matters: std::isspace is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    return text.substr(start);
}

// Curl calls this once per header line, line ending included. The full length is returned even for
// lines that are ignored, because any other value makes curl fail the transfer.
size_t OnHeader(char* bytes, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    size_t length = size * count;
    std::string line = Trim(std::string(bytes, length));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or a 100 Continue): forget the previous headers.
        transfer->statusLine = line;
        transfer->responseHeaders.clear();
        return length;
    }
    // Only the first colon splits the line, so "X-Time: 10:30" keeps "10:30" as its value. The
    // blank line that ends the headers has no colon and is skipped.
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
        return length;
    }
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string value = Trim(line.substr(colon + 1));
    // Names are lower-cased above, so repeats in any letter case meet in one slot: values "a" and
    // then "b" become "a, b".
    auto [slot, inserted] = transfer->responseHeaders.emplace(name, value);
    if (!inserted) {
        slot->second += ", " + value;
    }
    return length;
}

// A total of 0 means curl does not know the size; the progress then keeps its last value and
// nothing is divided by zero. Returning 1 makes curl stop the transfer.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
               curl_off_t uploaded) {
    auto* transfer = static_cast<WebTransfer*>(user);
    if (uploadTotal > 0) {
        transfer->uploadProgress = static_cast<float>(uploaded) / static_cast<float>(uploadTotal);
    }
    if (downloadTotal > 0) {
        // 1 is kept for the moment the body is complete.
        float part = static_cast<float>(downloaded) / static_cast<float>(downloadTotal);
        transfer->downloadProgress = std::min(part, 0.999f);
    }
    return transfer->abortRequested ? 1 : 0;
}

std::string LimitText(uint64_t bytes) {
    return "Response larger than the limit of " + std::to_string(bytes) + " bytes";
}

// Only success moves both progress values to 1; a failed transfer keeps the last values it
// reported.
void SetOutcome(WebTransfer& transfer, WebRequestResult result, std::string error) {
    transfer.result = result;
    transfer.error = std::move(error);
    if (result == WebRequestResult::Success) {
        transfer.uploadProgress = 1.0f;
        transfer.downloadProgress = 1.0f;
    }
}

}  // namespace

// State shared by the network thread and its callers. The mutex guards `stopping`, `submitted` and
// `finished`.
struct NetWorker::Impl {
    // A multi handle must not be used by two threads at once, curl_multi_wakeup being the
    // exception. So it is created before the thread starts, driven only by Loop, and cleaned up
    // after the join.
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable activeChanged;
    bool stopping = false;
    // Counts transfers from Submit until Finish; one that waits in `finished` to be taken no
    // longer counts. It is atomic so that activeCount can read it without the mutex.
    std::atomic<int> active{0};
    std::deque<std::shared_ptr<WebTransfer>> submitted;
    std::vector<std::shared_ptr<WebTransfer>> finished;
    std::map<CURL*, std::unique_ptr<Running>> running;  // network thread only

    void Loop();
    void Start(const std::shared_ptr<WebTransfer>& transfer);
    bool Configure(Running& job);
    void Complete(CURL* easy, CURLcode code);
    void Finish(const std::shared_ptr<WebTransfer>& transfer);
};

NetWorker& NetWorker::Get() {
    static NetWorker worker;
    return worker;
}

NetWorker::NetWorker() : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
    // Started last, because Loop uses the multi handle at once. The raw pointer stays valid since
    // the destructor joins the thread before impl_ is destroyed.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Loop(); });
}

// The flag is set before the wakeup so that the woken loop sees it, and the join comes before the
// cleanup because Loop still uses the handle while it aborts what is left.
NetWorker::~NetWorker() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    curl_multi_wakeup(impl_->multi);
    impl_->thread.join();
    curl_multi_cleanup(impl_->multi);
}

void NetWorker::Submit(std::shared_ptr<WebTransfer> transfer) {
    // Counted before it is queued: the network thread could otherwise finish the transfer first
    // and take the count below zero.
    ++impl_->active;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->submitted.push_back(std::move(transfer));
    }
    // Without this the loop could sleep for up to a second before noticing the new transfer. A
    // wakeup sent while the loop is busy is kept and ends its next poll at once.
    curl_multi_wakeup(impl_->multi);
}

// Cuts the current poll short so that Loop looks again at state changed by other threads, such as
// an abort flag.
void NetWorker::Wake() {
    curl_multi_wakeup(impl_->multi);
}

int NetWorker::activeCount() const {
    return impl_->active;
}

bool NetWorker::WaitUntilActiveAtMost(int count, double seconds) {
    std::unique_lock lock(impl_->mutex);
    // Finish lowers the count under this same mutex, so a change cannot slip in between the test
    // and the sleep. The result is false when the time runs out first; a count of 0 waits for
    // every transfer.
    return impl_->activeChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                                         [&] { return impl_->active <= count; });
}

std::vector<std::shared_ptr<WebTransfer>> NetWorker::TakeFinished() {
    std::lock_guard lock(impl_->mutex);
    // Swaps in an empty list, so each finished transfer is handed out once, in the order of
    // finishing.
    return std::exchange(impl_->finished, {});
}

// One turn starts new transfers, lets curl work, completes what is done or aborted, and then
// sleeps. This is the body of the network thread.
void NetWorker::Impl::Loop() {
    for (;;) {
        std::deque<std::shared_ptr<WebTransfer>> incoming;
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
            // Takes the whole queue and releases the lock before starting anything. Start may read
            // a file, which would block callers, and it may reach Finish, which locks the same
            // mutex and would deadlock.
            incoming.swap(submitted);
        }
        for (const auto& transfer : incoming) {
            Start(transfer);
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                // The handle and result are passed as copies, because Complete removes the handle
                // from the multi and the message is not valid after that.
                Complete(message->easy_handle, message->data.result);
            }
        }
        // An abort must not wait for curl's next progress call, which can be a second away.
        std::vector<CURL*> aborted;
        // Handles are collected first because Complete erases from `running`, which would
        // invalidate the iterator of this loop.
        for (const auto& [easy, job] : running) {
            if (job->transfer->abortRequested) {
                aborted.push_back(easy);
            }
        }
        for (CURL* easy : aborted) {
            Complete(easy, CURLE_ABORTED_BY_CALLBACK);
        }
        // Socket activity or a wakeup ends the wait early. With transfers running, the 50 ms limit
        // bounds how long an abort flag set without a Wake goes unseen.
        curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    // On shutdown, the transfers still running are finished as aborted, so each one still reaches
    // `finished` and lowers the count. Setting the flag makes Complete choose the abort text.
    std::vector<CURL*> left;
    for (const auto& entry : running) {
        left.push_back(entry.first);
    }
    for (CURL* easy : left) {
        running[easy]->transfer->abortRequested = true;
        Complete(easy, CURLE_ABORTED_BY_CALLBACK);
    }
}

// Either finishes the transfer on the spot (already aborted, a file URL, or failed setup) or puts
// it in `running`, where Complete finishes it later.
void NetWorker::Impl::Start(const std::shared_ptr<WebTransfer>& transfer) {
    if (transfer->abortRequested) {
        SetOutcome(*transfer, WebRequestResult::ConnectionError, "Request aborted");
        Finish(transfer);
        return;
    }
    if (transfer->isFileUrl) {
        std::string error;
        std::string path = FileUrl::ToPath(transfer->url, error);
        // An empty path means ToPath has set `error`; Read is then skipped and that message is the
        // one reported.
        if (!path.empty() &&
            FileUrl::Read(path, transfer->maxResponseBytes, transfer->data, error)) {
            // A file has no HTTP status, so a successful read reports 200 like a normal response.
            transfer->responseCode = 200;
            SetOutcome(*transfer, WebRequestResult::Success, "");
        } else {
            SetOutcome(*transfer, WebRequestResult::ConnectionError, error);
        }
        Finish(transfer);
        return;
    }
    auto job = std::make_unique<Running>();
    job->transfer = transfer;
    job->easy = curl_easy_init();
    // On failure the job goes out of scope at the return, and its destructor frees whatever was
    // set up. errorText is empty if curl wrote nothing there.
    if (!job->easy || !Configure(*job)) {
        SetOutcome(*transfer, WebRequestResult::ConnectionError,
                   std::string("Cannot set up the request: ") + job->errorText);
        Finish(transfer);
        return;
    }
    // The raw handle is copied out first because the job is moved into the map on the next line.
    CURL* easy = job->easy;
    running.emplace(easy, std::move(job));
    curl_multi_add_handle(multi, easy);
}

// Sets up the easy handle from the transfer's settings. Curl keeps pointers into both the job and
// the transfer, so neither may be replaced while the handle is in use.
bool NetWorker::Impl::Configure(Running& job) {
    WebTransfer& t = *job.transfer;
    CURL* e = job.easy;
    bool ok = true;
    // One failed option turns `ok` false for good. The remaining options are still attempted, and
    // the caller tests the result once.
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText));
    set(curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()));
#if LIBCURL_VERSION_NUM >= 0x075500
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
#else
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.redirectLimit > 0 ? 1L : 0L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, t.redirectLimit));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.timeoutMs));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    if (!t.userAgent.empty()) {
        set(curl_easy_setopt(e, CURLOPT_USERAGENT, t.userAgent.c_str()));
    }
    set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));  // the cap counts decoded bytes
    set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(t.maxResponseBytes)));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L));
    set(curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress));
    set(curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t));

    bool hasContentType = false;
    for (const auto& [name, value] : t.headers) {
        std::string line = name + ": " + value;
        // Curl copies the text, so the temporary line may go. The returned list must be stored
        // each time, because the first append creates it.
        job.headers = curl_slist_append(job.headers, line.c_str());
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        hasContentType = hasContentType || lower == "content-type";
    }
    // Our servers answer at once; waiting for 100 Continue only adds a second.
    job.headers = curl_slist_append(job.headers, "Expect:");

    // Multipart is tested before the method, and MIMEPOST makes curl send a POST. For a plain
    // POST, curl does not copy the body: it reads t.body directly, so that string must stay
    // unchanged until the transfer completes.
    if (t.isMultipart) {
        job.mime = curl_mime_init(e);
        for (const FormPart& part : t.multipart) {
            curl_mimepart* field = curl_mime_addpart(job.mime);
            set(curl_mime_name(field, part.name.c_str()));
            // A part with a path is read from disk during the upload; otherwise curl copies the
            // bytes with their explicit length, so zeros in them are kept.
            if (!part.filePath.empty()) {
                set(curl_mime_filedata(field, part.filePath.c_str()));
            } else {
                set(curl_mime_data(field, part.data.data(), part.data.size()));
            }
            // Must follow the call that sets the data: curl_mime_filedata also sets the remote
            // file name from the path, and this replaces it with the part's own.
            if (part.isFile()) {
                set(curl_mime_filename(field, part.fileName.c_str()));
            }
            std::string type = part.contentType;
            // A text field without a type is left without one here; only file parts get the binary
            // default.
            if (type.empty() && part.isFile()) {
                type = "application/octet-stream";
            }
            if (!type.empty()) {
                set(curl_mime_type(field, type.c_str()));
            }
        }
        set(curl_easy_setopt(e, CURLOPT_MIMEPOST, job.mime));
    } else if (t.method == "POST") {
        set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.body.size())));
        set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data()));
        // A Content-Type from the caller wins, in whatever letter case it was written; sending
        // both would give the request two.
        if (!hasContentType) {
            job.headers =
                curl_slist_append(job.headers, "Content-Type: application/x-www-form-urlencoded");
        }
    } else if (t.method != "GET") {
        set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.method.c_str()));
    }
    set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers));
    return ok;
}

// Ends a running transfer: detaches it from curl, turns curl's code and the HTTP status into a
// result, and passes it to Finish.
void NetWorker::Impl::Complete(CURL* easy, CURLcode code) {
    auto found = running.find(easy);
    // A handle that is no longer in the map has already been completed, so a second call does
    // nothing.
    if (found == running.end()) {
        return;
    }
    std::unique_ptr<Running> job = std::move(found->second);
    running.erase(found);
    // The handle must leave the multi before the job's destructor cleans it up at the end of this
    // method.
    curl_multi_remove_handle(multi, easy);

    WebTransfer& t = *job->transfer;
    // Stays 0 when no response arrived, for example when the connection failed.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    t.responseCode = status;
    // Curl's own message is more specific when it wrote one; otherwise the general text for the
    // code is used.
    std::string detail = job->errorText[0] ? job->errorText : curl_easy_strerror(code);

    // The order of these tests matters. An abort wins even if curl finished in the same turn, and
    // the size cap comes before the code because OnBody's refusal reaches here as a plain write
    // error.
    if (t.abortRequested) {
        SetOutcome(t, WebRequestResult::ConnectionError, "Request aborted");
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        t.data.clear();
        SetOutcome(t, WebRequestResult::DataProcessingError, LimitText(t.maxResponseBytes));
    } else if (code == CURLE_OK) {
        // A 404 becomes a ProtocolError with its status line as the text, and its body stays in
        // `data`. A 302 counts as success when the redirect limit is 0, since curl then returns it
        // without following it.
        if (status >= 400) {
            SetOutcome(t, WebRequestResult::ProtocolError,
                       t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine);
        } else {
            SetOutcome(t, WebRequestResult::Success, "");
        }
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        SetOutcome(t, WebRequestResult::ConnectionError, "Request timed out: " + detail);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
        SetOutcome(t, WebRequestResult::ConnectionError,
                   "Redirect refused: only http and https are followed (" + detail + ")");
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        SetOutcome(t, WebRequestResult::ConnectionError,
                   "Too many redirects (limit " + std::to_string(t.redirectLimit) + ")");
    } else if (code == CURLE_PARTIAL_FILE) {
        SetOutcome(t, WebRequestResult::DataProcessingError, "Response cut short: " + detail);
    } else {
        SetOutcome(t, WebRequestResult::ConnectionError, detail);
    }
    // Comes last because another thread may take the transfer from here on; nothing writes to its
    // result after this.
    Finish(job->transfer);
}

// Publishes a transfer whose outcome is set. Adding it to the list and lowering the count happen
// under one lock, so a waiter that sees the lower count also finds the transfer in TakeFinished.
void NetWorker::Impl::Finish(const std::shared_ptr<WebTransfer>& transfer) {
    {
        std::lock_guard lock(mutex);
        finished.push_back(transfer);
        --active;
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    activeChanged.notify_all();
    transfer->MarkFinished();
}

}  // namespace engine
