/*
 * Copies sampling state and size; the copy starts at version 1 with no GPU texture of its own.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(NewKey key, const Texture& other)
    : Object(key, other),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      anisoLevel(other.anisoLevel),
      width_(other.width_),
      height_(other.height_) {}

Texture::~Texture() = default;

}  // namespace engine
