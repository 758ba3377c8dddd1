#pragma once
// What SendWebRequest returns: yield it from a routine to resume once the request is done.
#include <memory>

#include "engine/coroutine/YieldInstructions.h"

namespace engine {

class WebRequest;

class WebRequestAsyncOperation : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request)
        : request_(std::move(request)) {}
    // The request stays alive while its operation is held.
    const std::shared_ptr<WebRequest>& webRequest() const { return request_; }

private:
    std::shared_ptr<WebRequest> request_;
};

}  // namespace engine
