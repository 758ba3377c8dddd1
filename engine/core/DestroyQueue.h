#pragma once
// Ending the life of scene objects and assets: at once, at the end of the frame, or after
// a delay. Queued entries are handles (slot and generation), so an object that died some
// other way meanwhile (destroyed at once, with its parent, by a scene load, an asset
// whose last Ref went) is simply skipped.
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

class DestroyQueue {
public:
    void Queue(Object* object, float delay);
    // Destroys the object, its children and its components now. Asked for while another
    // destruction runs (from an OnDestroy), it waits until that one is done.
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    // Destroys what is queued and due, and what that destroys in turn.
    void Flush();
    // Destroys every object not kept across loads (all of them when `everything`), after
    // the queue: an OnDestroy then never meets a half-unloaded scene.
    void DestroySceneObjects(bool everything);
    void Clear();

private:
    struct Entry {
        Object* object;
        std::uint32_t slot;
        std::uint32_t generation;
        double dueTime;
    };
    static Entry EntryOf(Object* object, double dueTime);
    static bool Live(const Entry& entry);
    // False (with a log line) when a destruction is running: the object then waits.
    bool BeginNow(Object* object);
    void EndNow();
    void TearDown(GameObject* object);
    void TearDownComponent(Component* component);

    std::vector<Entry> queue_;
    std::vector<Entry> delayed_;
    std::vector<Entry> waitingForNow_;  // asked for during a destruction
    bool destroying_ = false;
};

}  // namespace engine
