#pragma once
// Base of every engine object: a name, an instance id and a slot that handles check.
#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Object;
class Transform;

template <class T, class... Args>
Ref<T> New(Args&&... args);

// Proof that New<T> is making the object. Every shared asset's constructors take one and
// only New can make one, so an asset never lives on the stack or outside a counted Ref
// (a Ref made from `this`, as Material::SetPass does, is then always safe).
class NewKey {
    NewKey() = default;
    template <class T, class... Args>
    friend Ref<T> New(Args&&... args);
};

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
    // Assets: Refs share ownership of them.
    explicit Object(NewKey);
    // A copy of an asset: a new asset, same name.
    Object(NewKey, const Object& other);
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
    static_assert(std::is_base_of_v<Object, T>, "New makes engine objects");
    static_assert(!std::is_copy_constructible_v<T>,
                  "an asset copies only through New (a constructor taking NewKey)");
    return Ref<T>(new T(NewKey(), std::forward<Args>(args)...));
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
