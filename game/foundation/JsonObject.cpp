/*
 * Keeps members in a vector in insertion order and, once there are more than eight, a hash index
 * of their positions beside it. Lookups scan the vector while index_ is null and probe the slots
 * afterwards. New members go in through Append, which builds or grows the index as needed. There
 * is no way to remove a single member, so stored positions stay right and probing needs no mark
 * for deleted slots.
 */
#include "game/foundation/JsonObject.h"

#include <functional>
#include <utility>

#include "game/foundation/JsonValue.h"

namespace blockbox {
namespace {

// Up to this many members a scan is faster than hashing.
constexpr std::size_t kIndexThreshold = 8;
constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

std::uint32_t HashOf(std::string_view key) {
    auto hash = std::hash<std::string_view>()(key);
    // Folds the upper half of a 64-bit hash into the lower, since only 32 bits are kept.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

// Slots hold member positions (kEmpty when free); the table is a power of two at most
// half full. hashes[i] is the hash of member i's key.
struct JsonObject::Index {
    std::vector<std::uint32_t> slots;
    std::vector<std::uint32_t> hashes;
};

JsonObject::JsonObject() = default;
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
JsonObject::~JsonObject() = default;

// The index stores positions, not pointers, so a copy of it fits the copied members without a
// rebuild.
JsonObject::JsonObject(const JsonObject& other)
    : members_(other.members_),
      index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}

JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) {
        // The copy is complete before anything here changes, so a failed allocation leaves this
        // object as it was.
        JsonObject copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::size_t JsonObject::size() const {
    return members_.size();
}
bool JsonObject::empty() const {
    return members_.empty();
}
void JsonObject::Reserve(std::size_t count) {
    members_.reserve(count);
}

const JsonMember* JsonObject::begin() const {
    return members_.data();
}
const JsonMember* JsonObject::end() const {
    return members_.data() + members_.size();
}
// Values may be changed through these pointers; a changed key would leave the index with the old
// key's hash.
JsonMember* JsonObject::begin() {
    return members_.data();
}
JsonMember* JsonObject::end() {
    return members_.data() + members_.size();
}

// Returns the slot that holds the key, or the free slot where it belongs. Probing wraps around
// with the mask, which needs a power-of-two size, and it ends because at least half the slots are
// free. Keys are compared only when the stored hashes agree.
std::size_t JsonObject::FindSlot(std::string_view key, std::size_t hash) const {
    const std::vector<std::uint32_t>& slots = index_->slots;
    std::size_t mask = slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        std::uint32_t at = slots[slot];
        if (at == kEmpty ||
            (index_->hashes[at] == static_cast<std::uint32_t>(hash) && members_[at].key == key)) {
            return slot;
        }
    }
}

// Position of the member with the key, or members_.size().
std::size_t JsonObject::IndexOf(std::string_view key) const {
    if (!index_) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].key == key) {
                return i;
            }
        }
        return members_.size();
    }
    std::uint32_t at = index_->slots[FindSlot(key, HashOf(key))];
    return at == kEmpty ? members_.size() : at;
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    std::size_t at = IndexOf(key);
    return at < members_.size() ? &members_[at].value : nullptr;
}

JsonValue* JsonObject::Find(std::string_view key) {
    std::size_t at = IndexOf(key);
    return at < members_.size() ? &members_[at].value : nullptr;
}

// The returned reference holds only until the next append, which may move all members to new
// storage.
JsonValue& JsonObject::Set(std::string key, JsonValue value) {
    if (!index_) {
        for (JsonMember& member : members_) {
            if (member.key == key) {
                member.value = std::move(value);
                return member.value;
            }
        }
        // The 0 is not used: without an index, RebuildIndex hashes the keys itself.
        Append(std::move(key), std::move(value), 0);
        return members_.back().value;
    }
    std::uint32_t hash = HashOf(key);
    std::uint32_t at = index_->slots[FindSlot(key, hash)];
    if (at != kEmpty) {
        members_[at].value = std::move(value);
        return members_[at].value;
    }
    Append(std::move(key), std::move(value), hash);
    return members_.back().value;
}

JsonValue& JsonObject::operator[](std::string_view key) {
    if (JsonValue* found = Find(key)) {
        return *found;
    }
    return Set(std::string(key), JsonValue());
}

// Adds a member known to be new; `hash` is its key's hash when the index exists.
void JsonObject::Append(std::string&& key, JsonValue&& value, std::size_t hash) {
    members_.push_back(JsonMember{std::move(key), std::move(value)});
    auto position = static_cast<std::uint32_t>(members_.size() - 1);
    if (!index_) {
        // The ninth member builds the index with 64 slots, enough for 32 members; the 33rd makes
        // 66 > 64 and doubles it to 128.
        if (members_.size() > kIndexThreshold) {
            RebuildIndex(64);
        }
        return;
    }
    // Stored before the growth check, because RebuildIndex places every member, this one included,
    // from hashes.
    index_->hashes.push_back(static_cast<std::uint32_t>(hash));
    if (members_.size() * 2 > index_->slots.size()) {
        RebuildIndex(index_->slots.size() * 2);
        return;
    }
    index_->slots[FindSlot(members_.back().key, hash)] = position;
}

void JsonObject::RebuildIndex(std::size_t capacity) {
    // Keys are hashed only at the first build; later growth reuses the stored hashes and just lays
    // out the slots again.
    if (!index_) {
        index_ = std::make_unique<Index>();
        index_->hashes.reserve(members_.size() * 2);
        for (const JsonMember& member : members_) {
            index_->hashes.push_back(HashOf(member.key));
        }
    }
    index_->slots.assign(capacity, kEmpty);
    std::size_t mask = capacity - 1;
    for (std::uint32_t i = 0; i < members_.size(); ++i) {
        std::size_t slot = index_->hashes[i] & mask;
        // The keys are known to differ, so the first free slot will do without comparing any.
        while (index_->slots[slot] != kEmpty) {
            slot = (slot + 1) & mask;
        }
        index_->slots[slot] = i;
    }
}

bool JsonObject::operator==(const JsonObject& other) const {
    return members_ == other.members_;
}

}  // namespace blockbox
