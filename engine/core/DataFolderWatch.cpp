/*
 * Keeps a process-wide, mutex-guarded list of callbacks and runs them when the data folder is
 * about to change.
 */
#include "engine/core/DataFolderWatch.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {
struct Listener {
    int id;
    std::function<void()> call;
};
struct Listeners {
    std::mutex mutex;
    std::vector<Listener> list;
    int nextId = 1;
};
Listeners& TheListeners() {
    static Listeners* listeners = new Listeners();  // outlives static destructors
    return *listeners;
}
}  // namespace

int DataFolderWatch::Add(std::function<void()> folderChanging) {
    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    int id = listeners.nextId++;
    listeners.list.push_back({id, std::move(folderChanging)});
    return id;
}

void DataFolderWatch::Remove(int id) {
    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    // An unknown id removes nothing. A Changing pass already under way has its own copy and may
    // still call the removed listener.
    std::erase_if(listeners.list, [id](const Listener& listener) { return listener.id == id; });
}

void DataFolderWatch::Changing() {
    std::vector<Listener> copy;
    {
        Listeners& listeners = TheListeners();
        std::lock_guard lock(listeners.mutex);
        // Listeners run from a copy with the lock released, so they can call Add or Remove without
        // deadlock; one added now is first called on the next change.
        copy = listeners.list;
    }
    for (const Listener& listener : copy) {
        // Caught per listener, so one that throws does not keep the rest from running.
        try {
            listener.call();
        } catch (const std::exception& error) {
            Debug::LogException(error.what(), "data folder change");
        } catch (...) {
            Debug::LogException("unknown exception", "data folder change");
        }
    }
}

}  // namespace engine
