#pragma once
// Scenes are builder functions registered by name; the build index is the order of
// registration. Loading replaces the scene at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/coroutine/YieldInstructions.h"

namespace engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Returns the build index.
    static int RegisterScene(const std::string& name, Builder builder);
    static int sceneCountInBuildSettings();
    static std::string SceneNameAt(int buildIndex);
    static bool HasScene(const std::string& name);

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();

    // Fired after a scene has been built and woken.
    static Action<const Scene&>& sceneLoaded();

    // Frame loop side: performs a requested load; true if one ran.
    static bool PerformPendingLoad();
    // Loads at once, outside a frame (start-up and tests).
    static bool LoadSceneNow(const std::string& name);
    // Forgets a requested load; a reset world must not run the last world's request.
    static void CancelPendingLoad();
    static void ClearRegistry();
};

}  // namespace engine
