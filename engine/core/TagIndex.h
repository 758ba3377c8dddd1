#pragma once
// Each tag's objects in creation order, with how many of them are active in the
// hierarchy, so tag lookups cost the tag's members instead of every live object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

struct TagBucket {
    struct Member {
        std::uint64_t creationOrder;
        GameObject* object;  // null once it left; dropped at the next compaction
    };
    std::string name;
    std::vector<Member> members;  // sorted by creation order
    std::size_t live = 0;
    std::size_t active = 0;  // live members active in the hierarchy
};

class TagIndex {
public:
    // A new object joins under "Untagged".
    void Join(GameObject* object);
    void Leave(GameObject* object);
    void Retag(GameObject* object, std::string_view tag);
    // After the object's activeInHierarchy flipped.
    void ActiveChanged(GameObject* object, bool active);

    // Null when no object ever had the tag.
    const TagBucket* Find(std::string_view tag) const;
    // Grows whenever any object's tag changes.
    std::uint64_t version() const { return version_; }

    // Forgets every member; buckets stay, since tags may still point at them.
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };

    TagBucket& BucketOf(std::string_view tag);
    static void Insert(TagBucket& bucket, GameObject* object);
    static void Erase(TagBucket& bucket, GameObject* object);

    std::unordered_map<std::string, std::unique_ptr<TagBucket>, Hash, std::equal_to<>> buckets_;
    TagBucket* untagged_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace engine
