#pragma once
// The materials the piece prefabs share: lit with the framed surface, with or without the
// palette texel (uv2); lit with the face atlas, with or without it; the soft contact
// shadow under ground pieces; and the face markers' glow.
#include "engine/render/Material.h"

namespace blockbox {

class PieceMaterials {
public:
    PieceMaterials() = delete;

    // Colour parts: vertex colour x surface x palette texel.
    static engine::Ref<engine::Material> Painted();
    // Parts that keep their own colours.
    static engine::Ref<engine::Material> Plain();
    // Face-texture kinds that take the palette colour.
    static engine::Ref<engine::Material> PaintedFace();
    // Face-texture kinds without a colour part: the pictures on a sunny tile.
    static engine::Ref<engine::Material> PlainFace();
    // The board's ground: vertex colours, lit, no texture.
    static engine::Ref<engine::Material> Ground();
    static engine::Ref<engine::Material> Shadow();
    // The marker a face touch shows, and the set a drop shows.
    static engine::Ref<engine::Material> Marker();
    static engine::Ref<engine::Material> DropMarker();
};

}  // namespace blockbox
