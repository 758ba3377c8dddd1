#include "engine/core/World.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

World& World::Get() {
    static World* world = new World();  // lives until exit; objects are torn down by Reset
    return *world;
}

void World::LogException(const Component* context, const char* what) {
    std::string where;
    if (context && context->gameObjectPtr()) {
        where = context->gameObjectPtr()->name + " (" + context->typeName() + ")";
    }
    Debug::LogException(what, where);
}

void World::Reset() {
    // An OnDestroy may make new objects; a few rounds take those too.
    for (int round = 0; round < 8 && (round == 0 || objects_.count() > 0); ++round) {
        destruction_.DestroySceneObjects(true);
    }
    destruction_.Clear();
    routines_.Clear();
    invokes_.Clear();
    behaviours_.Clear();
    objects_.Clear();
}

}  // namespace engine
