/*
 * Moves finished transfers from the network thread to the requests that own them, on the main
 * thread. Track records a sent request, and DeliverCompleted hands over results and then refreshes
 * the progress of the requests still open. Only weak references are kept, so tracking does not
 * keep a request alive.
 */
#include "engine/net/NetSystem.h"

#include <vector>

#include "engine/core/Player.h"
#include "engine/core/SystemInstall.h"
#include "engine/net/NetWorker.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

// Sent requests not yet delivered; main thread only.
std::vector<std::weak_ptr<WebRequest>>& Pending() {
    static std::vector<std::weak_ptr<WebRequest>> pending;
    return pending;
}

}  // namespace

void NetSystem::Install() {
    static SystemInstall install;
    if (!install.Join()) {
        return;
    }
    Player::AddSystem(FramePhase::Input, [] { DeliverCompleted(); });
}

int NetSystem::DeliverCompleted() {
    int delivered = 0;
    for (const auto& transfer : NetWorker::Get().TakeFinished()) {
        // A request released before its transfer finished has no owner left; its result is dropped
        // and not counted.
        if (auto owner = transfer->owner.lock()) {
            owner->Deliver(*transfer);
            ++delivered;
        }
    }
    // Runs after the deliveries, so requests they completed are removed in the same pass.
    std::erase_if(Pending(), [](const std::weak_ptr<WebRequest>& weak) {
        auto request = weak.lock();
        if (request && !request->isDone) {
            request->RefreshProgress();
            return false;
        }
        return true;
    });
    return delivered;
}

int NetSystem::pendingCount() {
    std::erase_if(Pending(), [](const std::weak_ptr<WebRequest>& weak) {
        auto request = weak.lock();
        return !request || request->isDone;
    });
    return static_cast<int>(Pending().size());
}

void NetSystem::Track(const std::shared_ptr<WebRequest>& request) {
    Pending().push_back(request);
}

}  // namespace engine
