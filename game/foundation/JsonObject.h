#pragma once
// A JSON object: string keys to values, kept in insertion order. Storing under a key that is
// already there replaces that member's value in place, so the order is that of first
// insertion. Objects past a few members keep a hash index, so building and looking up a
// large object (a level's thousands of pieces) stays linear.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace blockbox {

class JsonValue;
struct JsonMember;

class JsonObject {
public:
    JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    std::size_t size() const;
    bool empty() const;
    void Reserve(std::size_t count);

    // Members in insertion order.
    const JsonMember* begin() const;
    const JsonMember* end() const;
    JsonMember* begin();
    JsonMember* end();

    // The member's value, or nullptr.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Replaces the value of an existing member, else appends a new one.
    JsonValue& Set(std::string key, JsonValue value);
    // The member's value; a missing member is appended as null first.
    JsonValue& operator[](std::string_view key);

    // Same members with equal values in the same order.
    bool operator==(const JsonObject& other) const;

private:
    struct Index;

    std::size_t FindSlot(std::string_view key, std::size_t hash) const;
    std::size_t IndexOf(std::string_view key) const;
    void Append(std::string&& key, JsonValue&& value, std::size_t hash);
    void RebuildIndex(std::size_t capacity);

    std::vector<JsonMember> members_;
    // Open addressing over member positions; null while the object is small.
    std::unique_ptr<Index> index_;
};

}  // namespace blockbox
