#pragma once
// An object's tag: reads like a string; assigning it tells the world's tag index, so
// tag lookups cost what they find rather than a walk over every object.
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class TagIndex;
struct TagBucket;

class Tag {
public:
    Tag(const Tag&) = delete;
    // Copies the text only; the tag stays with its own object.
    Tag& operator=(const Tag& other) { return *this = std::string_view(other.str()); }
    Tag& operator=(std::string_view text);
    Tag& operator=(const std::string& text) { return *this = std::string_view(text); }
    Tag& operator=(const char* text) { return *this = std::string_view(text); }

    const std::string& str() const;
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    bool empty() const { return str().empty(); }

    friend bool operator==(const Tag& tag, std::string_view text) { return tag.str() == text; }
    friend bool operator==(const Tag& a, const Tag& b) { return a.str() == b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.str(); }

private:
    friend class GameObject;
    friend class TagIndex;
    explicit Tag(GameObject* owner) : owner_(owner) {}

    GameObject* owner_;
    TagBucket* bucket_ = nullptr;  // null until the object joins the index: "Untagged"
};

}  // namespace engine
