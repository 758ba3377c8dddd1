/*
 * Groups objects in one bucket per tag, with members sorted by creation order and running counts
 * of live and active ones. Join files an object as untagged, Retag moves it with Erase and Insert,
 * and Leave takes it out. Erase may leave null places behind, so readers of the members must skip
 * them. Buckets are never removed, which keeps the pointers held by tags valid.
 */
#include "engine/core/TagIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr std::string_view kUntagged = "Untagged";

bool Before(const TagBucket::Member& member, std::uint64_t order) {
    return member.creationOrder < order;
}
}  // namespace

TagBucket& TagIndex::BucketOf(std::string_view tag) {
    if (auto it = buckets_.find(tag); it != buckets_.end()) {
        return *it->second;
    }
    auto bucket = std::make_unique<TagBucket>();
    bucket->name = std::string(tag);
    // The bucket's heap address survives rehashing, and this reference still works after the
    // pointer has moved into the map.
    TagBucket& made = *bucket;
    buckets_.emplace(made.name, std::move(bucket));
    return made;
}

const TagBucket* TagIndex::Find(std::string_view tag) const {
    auto it = buckets_.find(tag);
    return it == buckets_.end() ? nullptr : it->second.get();
}

void TagIndex::Insert(TagBucket& bucket, GameObject* object) {
    const std::uint64_t order = object->creationOrder();
    auto& members = bucket.members;
    // New objects come last; only a retag of an older object lands in the middle.
    if (members.empty() || members.back().creationOrder < order) {
        members.push_back({order, object});
    } else {
        auto at = std::lower_bound(members.begin(), members.end(), order, Before);
        // With orders 3, 5 and 9, an object 5 that left and returns finds its null place and
        // refills it, so no order appears twice.
        if (at != members.end() && at->creationOrder == order) {
            at->object = object;  // its own place, left empty by an earlier retag
        } else {
            members.insert(at, {order, object});
        }
    }
    ++bucket.live;
    bucket.active += object->activeInHierarchy() ? 1 : 0;
    object->tag.bucket_ = &bucket;
}

void TagIndex::Erase(TagBucket& bucket, GameObject* object) {
    auto& members = bucket.members;
    // Null places keep their order number, so the binary search still works. An object that isn't
    // in the bucket is ignored.
    auto at = std::lower_bound(members.begin(), members.end(), object->creationOrder(), Before);
    if (at == members.end() || at->object != object) {
        return;
    }
    --bucket.live;
    // Balances what Insert or ActiveChanged added, so each flip must have been reported before the
    // object is erased.
    bucket.active -= object->activeInHierarchy() ? 1 : 0;
    if (at + 1 == members.end()) {
        members.pop_back();
    } else {
        at->object = nullptr;
    }
    // Empty places are dropped once they outnumber the members.
    if (members.size() > 64 && members.size() > 2 * bucket.live) {
        std::erase_if(members, [](const TagBucket::Member& member) { return !member.object; });
    }
}

void TagIndex::Join(GameObject* object) {
    if (!untagged_) {
        untagged_ = &BucketOf(kUntagged);
    }
    Insert(*untagged_, object);
}

void TagIndex::Leave(GameObject* object) {
    // The tag keeps its bucket pointer, so its text can still be read after the object has left.
    if (TagBucket* bucket = object->tag.bucket_) {
        Erase(*bucket, object);
    }
}

void TagIndex::Retag(GameObject* object, std::string_view tag) {
    TagBucket* from = object->tag.bucket_;
    // Assigning the same tag changes neither the members nor the version.
    if (from && from->name == tag) {
        return;
    }
    TagBucket& to = BucketOf(tag);
    if (from) {
        Erase(*from, object);
    }
    Insert(to, object);
    ++version_;
}

void TagIndex::ActiveChanged(GameObject* object, bool active) {
    if (TagBucket* bucket = object->tag.bucket_) {
        if (active) {
            ++bucket->active;
        } else {
            --bucket->active;
        }
    }
}

void TagIndex::Clear() {
    for (auto& [name, bucket] : buckets_) {
        bucket->members.clear();
        bucket->live = 0;
        bucket->active = 0;
    }
    // Lets holders of an earlier version() notice that their results are out of date.
    ++version_;
}

}  // namespace engine
