#pragma once
// Base of every engine object: a name, an instance id and a slot that handles check.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class Object {
public:
    Object();
    // A copy is a new object: new slot, new instance id, same name.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    // False once destroyed (the memory of a shared asset may outlive this).
    bool alive() const { return ObjectRegistry::IsLive(slot_, generation_); }
    // The class name without namespaces, e.g. "MeshRenderer".
    virtual std::string typeName() const;

    // Ends the object's life at the end of this frame (after `delay` seconds if given).
    static void Destroy(const Ref<Object>& object, float delay = 0.0f);
    // Ends the object's life now.
    static void DestroyImmediate(const Ref<Object>& object);
    // Keeps a root game object (the object's root, for a component) across scene loads.
    static void DontDestroyOnLoad(const Ref<Object>& object);

protected:
    // Assets call this in their constructor: Refs then share ownership of them.
    void MarkShared() { shared_ = true; }
    // Called once when the object's life ends; assets drop their data here.
    virtual void OnLifeEnded() {}
    // How Destroy and DestroyImmediate reach the object; scene objects queue themselves.
    virtual void RequestDestroy(bool immediate);
    // Ends the life: the slot is released, handles go null, OnLifeEnded runs.
    void EndLife();

private:
    friend void detail::RetainObject(const Object*);
    friend void detail::ReleaseObject(const Object*);
    friend std::uint32_t detail::SlotOf(const Object*);
    friend std::uint32_t detail::GenerationOf(const Object*);
    friend bool detail::IsShared(const Object*);

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool shared_ = false;
    mutable std::atomic<int> strongRefs_{0};
};

// Creates a shared asset; the only way to make one, so its lifetime is counted.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

inline void Destroy(const Ref<Object>& object, float delay = 0.0f) {
    Object::Destroy(object, delay);
}
inline void DestroyImmediate(const Ref<Object>& object) {
    Object::DestroyImmediate(object);
}
inline void DontDestroyOnLoad(const Ref<Object>& object) {
    Object::DontDestroyOnLoad(object);
}

}  // namespace engine
