#pragma once
// The network thread: one curl multi loop that runs every HTTP(S) transfer and reads
// file URLs. Finished transfers wait in a queue for NetSystem to take on the main thread.
#include <memory>
#include <vector>

namespace engine {

struct WebTransfer;

class NetWorker {
public:
    static NetWorker& Get();

    void Submit(std::shared_ptr<WebTransfer> transfer);
    // Wakes the loop so it notices an abort at once.
    void Wake();
    std::vector<std::shared_ptr<WebTransfer>> TakeFinished();
    // Transfers submitted and not finished yet (any thread).
    int activeCount() const;
    // Blocks until at most `count` transfers are active or `seconds` pass (tests, tools);
    // returns whether the count was reached.
    bool WaitUntilActiveAtMost(int count, double seconds);

    ~NetWorker();

private:
    NetWorker();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
