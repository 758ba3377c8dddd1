#pragma once
// Finds the components that handle an event and calls them, each call guarded so an
// exception is logged with the object's name and the rest of the frame goes on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class ExecuteEvents {
public:
    template <class Handler>
    using Method = void (Handler::*)(PointerEventData&);

    // Whether an enabled component of the object handles the event.
    template <class Handler>
    static bool CanHandle(const GameObject* object) {
        return FirstHandler<Handler>(object) != nullptr;
    }

    // The object itself or the nearest parent that handles the event, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* at = object; at;) {
            if (CanHandle<Handler>(at)) {
                return at;
            }
            Transform* parent = at->transformPtr()->parentPtr();
            at = parent ? parent->gameObjectPtr() : nullptr;
        }
        return nullptr;
    }

    // Calls every enabled handler on the object; false when there was none.
    template <class Handler>
    static bool Execute(GameObject* object, PointerEventData& data, Method<Handler> method) {
        if (!object || !object->activeInHierarchy()) {
            return false;
        }
        bool handled = false;
        // Components may be added while handling; visit the ones there now.
        std::vector<Ref<Component>> targets;
        for (const auto& component : object->components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled()) {
                targets.emplace_back(component.get());
            }
        }
        for (const Ref<Component>& target : targets) {
            Component* component = target.get();
            if (!component || !component->isActiveAndEnabled()) {
                continue;
            }
            handled = true;
            Handler* handler = dynamic_cast<Handler*>(component);
            World::SafeCall(*component, [&] { (handler->*method)(data); });
        }
        return handled;
    }

    // Executes on the first object up from `object` that handles the event; returns it.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data,
                                        Method<Handler> method) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target) {
            Execute<Handler>(target, data, method);
        }
        return target;
    }

private:
    template <class Handler>
    static Component* FirstHandler(const GameObject* object) {
        if (!object || !object->activeInHierarchy()) {
            return nullptr;
        }
        for (const auto& component : object->components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled()) {
                return component.get();
            }
        }
        return nullptr;
    }
};

}  // namespace engine
