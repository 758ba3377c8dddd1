/*
 * Keeps the registered scene builders and at most one requested build index in a state shared by
 * all the static methods. A load request only records the index; PerformPendingLoad later takes it
 * and calls Build, which destroys the old scene's objects, runs the builder, wakes the new objects
 * and fires the loaded event. Async operations complete after that. LoadSceneNow goes through the
 * same Build without waiting for the frame loop.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};

struct SceneState {
    std::vector<SceneEntry> scenes;
    Scene active;
    // -1 while no load is requested.
    int pendingIndex = -1;
    std::vector<std::shared_ptr<AsyncOperation>> pendingOperations;
    Action<const Scene&> loaded;
};

SceneState& State() {
    // Created on first use and never deleted, so it can be used during static initialisation and
    // by destructors at exit.
    static SceneState* state = new SceneState();
    return *state;
}

int IndexOf(const std::string& name) {
    auto& scenes = State().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// IndexOf gives -1 for an unknown name, so the range check covers names and indexes alike. A
// refused request leaves an earlier one in place.
bool Request(int index, const std::string& label) {
    if (index < 0 || index >= static_cast<int>(State().scenes.size())) {
        Debug::LogError("Scene '" + label + "' couldn't be loaded because it is not registered");
        return false;
    }
    State().pendingIndex = index;
    return true;
}

void Build(int index) {
    SceneState& state = State();
    World& world = World::Get();
    world.destruction().DestroySceneObjects(false);
    // Set before the builder runs, so GetActiveScene already names the new scene inside it.
    state.active = Scene{state.scenes[index].name, index};
    // Objects made by the builder wake together once it has returned, so none wakes in a
    // half-built scene.
    world.objects().BeginDeferAwake();
    // If the builder throws, what it made so far is still woken and announced.
    try {
        state.scenes[index].builder();
    } catch (const std::exception& error) {
        Debug::LogException(error.what(), "building scene " + state.active.name);
    }
    world.objects().EndDeferAwake();
    state.loaded.Invoke(state.active);
}

}  // namespace

// Registering a name again swaps the builder and keeps the index, so indexes already handed out
// stay right. The third new name gets 2.
int SceneManager::RegisterScene(const std::string& name, Builder builder) {
    int existing = IndexOf(name);
    if (existing >= 0) {
        State().scenes[existing].builder = std::move(builder);
        return existing;
    }
    State().scenes.push_back({name, std::move(builder)});
    return static_cast<int>(State().scenes.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(State().scenes.size());
}

std::string SceneManager::SceneNameAt(int buildIndex) {
    auto& scenes = State().scenes;
    return buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size()) ? scenes[buildIndex].name
                                                                           : "";
}

bool SceneManager::HasScene(const std::string& name) {
    return IndexOf(name) >= 0;
}

void SceneManager::LoadScene(const std::string& name) {
    Request(IndexOf(name), name);
}
void SceneManager::LoadScene(int buildIndex) {
    Request(buildIndex, std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!Request(IndexOf(name), name)) {
        return nullptr;
    }
    State().pendingOperations.push_back(operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    // An index out of range has an empty name, so its number is passed on for the error message to
    // show.
    return LoadSceneAsync(SceneNameAt(buildIndex).empty() ? std::to_string(buildIndex)
                                                          : SceneNameAt(buildIndex));
}

Scene SceneManager::GetActiveScene() {
    return State().active;
}

Action<const Scene&>& SceneManager::sceneLoaded() {
    return State().loaded;
}

bool SceneManager::PerformPendingLoad() {
    SceneState& state = State();
    if (state.pendingIndex < 0) {
        return false;
    }
    // An async load waits while the caller holds activation back.
    for (auto& operation : state.pendingOperations) {
        // One operation held back is enough to stop the load. The request stays and is tried again
        // at the next call.
        if (!operation->allowSceneActivation) {
            operation->progress = 0.9f;
            return false;
        }
    }
    // The request is taken before building, so a builder or listener that asks for another scene
    // sets a new request, which the next call performs.
    int index = std::exchange(state.pendingIndex, -1);
    auto operations = std::move(state.pendingOperations);
    state.pendingOperations.clear();
    Build(index);
    for (auto& operation : operations) {
        operation->Complete();
    }
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return false;
    }
    State().pendingIndex = -1;
    Build(index);
    return true;
}

void SceneManager::CancelPendingLoad() {
    SceneState& state = State();
    state.pendingIndex = -1;
    state.pendingOperations.clear();
}

void SceneManager::ClearRegistry() {
    SceneState& state = State();
    state.scenes.clear();
    state.active = Scene{};
    // Needed because a pending index would point into the emptied scene list.
    CancelPendingLoad();
    state.loaded.Clear();
}

}  // namespace engine
