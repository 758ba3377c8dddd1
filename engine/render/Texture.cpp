#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(const Texture& other)
    : Object(other),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      anisoLevel(other.anisoLevel),
      width_(other.width_),
      height_(other.height_) {
    MarkShared();
}

Texture::~Texture() = default;

}  // namespace engine
