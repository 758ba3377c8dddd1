/*
 * Passes tag writes to the world's tag index and reads the text back from the bucket that the
 * index assigned.
 */
#include "engine/core/Tag.h"

#include "engine/core/TagIndex.h"
#include "engine/core/World.h"

namespace engine {

Tag& Tag::operator=(std::string_view text) {
    World::Get().objects().tags().Retag(owner_, text);
    return *this;
}

const std::string& Tag::str() const {
    static const std::string untagged = "Untagged";
    return bucket_ ? bucket_->name : untagged;
}

}  // namespace engine
