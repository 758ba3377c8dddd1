#pragma once
// Ref<T>: the handle game code holds to any engine object.
//
// Scene objects (game objects, components) are owned by the scene; a Ref to one is weak
// and generation-checked: once the object is destroyed the Ref compares equal to null and
// dereferencing it throws NullReferenceException.
// Assets (meshes, textures, materials, clips, prefabs) are shared: every Ref to one keeps
// its memory alive, and Destroy on it ends its life for every holder at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/NullReferenceException.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

class Object;

namespace detail {
// Defined in Object.h; kept out of line here so Ref works on incomplete types.
void RetainObject(const Object* object);
void ReleaseObject(const Object* object);
std::uint32_t SlotOf(const Object* object);
std::uint32_t GenerationOf(const Object* object);
bool IsShared(const Object* object);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Attach(object); }
    Ref(const Ref& other)
        : object_(other.object_),
          index_(other.index_),
          generation_(other.generation_),
          shared_(other.shared_) {
        Retain();
    }
    Ref(Ref&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)),
          index_(std::exchange(other.index_, 0)),
          generation_(std::exchange(other.generation_, 0)),
          shared_(std::exchange(other.shared_, false)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {
        Attach(static_cast<T*>(other.get()));
    }
    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Ref copy(other);
            Swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Drop();
            object_ = std::exchange(other.object_, nullptr);
            index_ = std::exchange(other.index_, 0);
            generation_ = std::exchange(other.generation_, 0);
            shared_ = std::exchange(other.shared_, false);
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Drop();
        return *this;
    }

    // The object while it lives, else nullptr.
    T* get() const { return alive() ? static_cast<T*>(object_) : nullptr; }
    bool alive() const { return object_ != nullptr && ObjectRegistry::IsLive(index_, generation_); }
    explicit operator bool() const { return alive(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // The object as another type, or null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(get()) != nullptr;
    }

    // Identity comparison; two dead handles are equal, as both are null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return key() == other.key();
    }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const Object* other) const {
        return key() == reinterpret_cast<std::uintptr_t>(other);
    }
    // The raw base pointer, alive or not; for engine bookkeeping only.
    Object* raw() const { return object_; }

    // For ordered containers and hashing; stable while the object lives.
    std::uintptr_t key() const { return alive() ? reinterpret_cast<std::uintptr_t>(object_) : 0; }

private:
    template <class>
    friend class Ref;

    T& Checked() const {
        if (!alive()) {
            throw NullReferenceException();
        }
        return *static_cast<T*>(object_);
    }
    void Attach(T* object) {
        if (!object) {
            return;
        }
        object_ = object;
        index_ = detail::SlotOf(object_);
        generation_ = detail::GenerationOf(object_);
        shared_ = detail::IsShared(object_);
        Retain();
    }
    void Retain() {
        if (shared_ && object_) {
            detail::RetainObject(object_);
        }
    }
    void Drop() {
        if (shared_ && object_) {
            detail::ReleaseObject(object_);
        }
        object_ = nullptr;
        index_ = 0;
        generation_ = 0;
        shared_ = false;
    }
    void Swap(Ref& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(index_, other.index_);
        std::swap(generation_, other.generation_);
        std::swap(shared_, other.shared_);
    }

    // Kept as the base so copies and releases work where T is only declared.
    Object* object_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
    bool shared_ = false;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<std::uintptr_t>()(ref.key());
    }
};
