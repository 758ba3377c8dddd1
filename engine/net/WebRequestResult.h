#pragma once

namespace engine {

// How a web request ended.
enum class WebRequestResult {
    InProgress,           // not sent or still running
    Success,              // a 2xx/3xx answer, or a local file read
    ConnectionError,      // no answer: refused, timed out, aborted, bad scheme, TLS failure
    ProtocolError,        // the server answered with an HTTP error status
    DataProcessingError,  // the body could not be taken: too large, cut short
};

const char* WebRequestResultName(WebRequestResult result);

}  // namespace engine
