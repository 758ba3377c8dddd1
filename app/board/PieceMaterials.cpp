/*
 * Creates each shared material on first request and returns that same object from then on. Every
 * public function passes its own slot in Store and a small maker to Cached, which runs the maker
 * only while the slot is empty. The makers go through Lit or Transparent, so textures are also
 * drawn or fetched only at that moment. Changing a returned material changes everything that uses
 * it.
 */
#include "app/board/PieceMaterials.h"

#include "app/board/PieceTextures.h"
#include "engine/render/Shader.h"
#include "game/foundation/PixelCanvas.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::Ref;

// The white default tint is neutral in a multiplied colour. Without the palette flag, _PaletteTex
// is not set here and is left to the shader's own default.
Ref<engine::Material> Lit(const char* name, const Ref<engine::Texture2D>& surface, bool palette,
                          const Color& tint = Color::white()) {
    auto material = engine::New<engine::Material>(engine::Shader::Find("Lit"));
    material->name = name;
    material->SetMainTexture(surface);
    if (palette) {
        material->SetTexture("_PaletteTex", PieceTextures::Palette());
    }
    material->SetColor(tint);
    return material;
}

// A soft dark ellipse fading to nothing.
Ref<engine::Texture2D> ShadowTexture() {
    PixelCanvas canvas(64, 64);
    // The radii run 30, 27, 24 and so on down to 9, so the middle lies under all eight faint discs
    // and the outer ring under just one, which makes the edge soft.
    for (int i = 0; i < 8; ++i) {
        const float r = 30.0f - i * 3.0f;
        canvas.FillCircle({32, 32}, r, Color(0.1f, 0.12f, 0.2f, 0.07f));
    }
    return canvas.ToTexture("ContactShadow");
}

// A rounded glowing frame with a faint fill.
Ref<engine::Texture2D> MarkerTexture(const Color& glow) {
    PixelCanvas canvas(128, 128);
    canvas.FillRoundedRect(engine::Rect(4, 4, 120, 120), 18, glow, 6.0f);
    canvas.FillRoundedRect(engine::Rect(16, 16, 96, 96), 10, Color(glow.r, glow.g, glow.b, 0.25f),
                           6.0f);
    return canvas.ToTexture("FaceMarker");
}

Ref<engine::Material> Transparent(const char* name, const Ref<engine::Texture2D>& texture) {
    auto material = engine::New<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
    material->name = name;
    material->SetMainTexture(texture);
    return material;
}

template <class Make>
Ref<engine::Material> Cached(Ref<engine::Material>& slot, Make make) {
    if (!slot) {
        slot = make();
    }
    return slot;
}

struct Materials {
    Ref<engine::Material> painted, plain, paintedFace, plainFace, ground, shadow, marker,
        dropMarker;
};

// A static inside a function is built on the first call, so a material can be requested even while
// other statics are still being set up.
Materials& Store() {
    static Materials materials;
    return materials;
}

}  // namespace

Ref<engine::Material> PieceMaterials::Painted() {
    return Cached(Store().painted,
                  [] { return Lit("PiecePainted", PieceTextures::Surface(), true); });
}

Ref<engine::Material> PieceMaterials::Plain() {
    return Cached(Store().plain, [] { return Lit("PiecePlain", PieceTextures::Surface(), false); });
}

Ref<engine::Material> PieceMaterials::PaintedFace() {
    return Cached(Store().paintedFace,
                  [] { return Lit("PiecePaintedFace", PieceTextures::FaceAtlas(), true); });
}

Ref<engine::Material> PieceMaterials::PlainFace() {
    return Cached(Store().plainFace, [] {
        // With no palette texel to colour the tile, the tint supplies its colour instead.
        return Lit("PiecePlainFace", PieceTextures::FaceAtlas(), false, Color(1.0f, 0.86f, 0.45f));
    });
}

Ref<engine::Material> PieceMaterials::Ground() {
    // The white texture leaves the vertex colours unchanged when multiplied.
    return Cached(Store().ground,
                  [] { return Lit("BoardGround", engine::Texture2D::whiteTexture(), false); });
}

Ref<engine::Material> PieceMaterials::Shadow() {
    return Cached(Store().shadow, [] { return Transparent("ContactShadow", ShadowTexture()); });
}

Ref<engine::Material> PieceMaterials::Marker() {
    return Cached(Store().marker, [] {
        return Transparent("FaceMarker", MarkerTexture(Color(1.0f, 0.95f, 0.4f, 0.95f)));
    });
}

Ref<engine::Material> PieceMaterials::DropMarker() {
    // It has its own slot and texture, so the touch marker keeps its yellow while this one is red.
    return Cached(Store().dropMarker, [] {
        return Transparent("DropMarker", MarkerTexture(Color(1.0f, 0.45f, 0.45f, 0.9f)));
    });
}

}  // namespace blockbox
