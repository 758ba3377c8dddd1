// The toy sheet's painter. Sections: the hand; the spinner; packing into the atlas.
#include "app/foundation/ToySheet.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/PixelCanvas.h"
#include "game/foundation/Sheet.h"
#include "game/foundation/SheetJsonReader.h"

namespace blockbox {
namespace {

using namespace engine;

const Color kSkin(1.0f, 0.84f, 0.70f);
const Color kOutline(0.42f, 0.24f, 0.16f);
const Color kRipple(1.0f, 0.80f, 0.15f);

// ---- the hand ----

// A full ring (an arc of 360 degrees would be empty).
void StrokeRing(PixelCanvas& canvas, Vector2 centre, float radius, float thickness,
                const Color& colour) {
    canvas.Fill(
        [=](Vector2 p) { return std::abs((p - centre).magnitude() - radius) - thickness / 2; },
        colour);
}

// A hand pointing down with its fingertip near the bottom of a 96 x 112 canvas, pressed
// `press` pixels down; `ripple` is the radius of the tap ring (0 for none). Coordinates
// below are from the top, turned into the canvas's y-up rows by `Y`.
void PaintHand(PixelCanvas& canvas, float press, float ripple, float rippleAlpha) {
    const float height = static_cast<float>(canvas.height());
    auto Y = [&](float fromTop) { return height - fromTop; };
    const Vector2 tip(40.0f, Y(102.0f + press));
    if (ripple > 0.0f) {
        StrokeRing(canvas, tip, ripple, 5.0f, Color(kRipple.r, kRipple.g, kRipple.b, rippleAlpha));
        StrokeRing(canvas, tip, ripple * 0.55f, 3.0f, Color(1.0f, 1.0f, 1.0f, rippleAlpha * 0.8f));
    }
    // Everything twice: a dark, slightly larger pass for the outline, then the skin.
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 3.0f : 0.0f;
        const Color colour = pass == 0 ? kOutline : kSkin;
        // The pointing finger.
        canvas.FillRoundedRect(
            Rect(32.0f - grow, Y(104.0f + press) - grow, 16.0f + 2 * grow, 66.0f + 2 * grow),
            8.0f + grow, colour);
        // The palm, above the finger.
        canvas.FillRoundedRect(
            Rect(34.0f - grow, Y(54.0f + press) - grow, 46.0f + 2 * grow, 46.0f + 2 * grow),
            14.0f + grow, colour);
        // The thumb, out to the left.
        canvas.FillEllipse(Vector2(30.0f, Y(34.0f + press)), Vector2(8.0f + grow, 15.0f + grow),
                           -25.0f, colour);
        // Two folded fingers under the palm.
        for (float x : {50.0f, 64.0f}) {
            canvas.FillRoundedRect(
                Rect(x - grow, Y(66.0f + press) - grow, 14.0f + 2 * grow, 18.0f + 2 * grow),
                7.0f + grow, colour);
        }
    }
    // A nail on the fingertip.
    canvas.FillRoundedRect(Rect(35.0f, Y(101.0f + press), 10.0f, 9.0f), 4.0f,
                           Color(1.0f, 0.93f, 0.88f));
}

void PaintHandFrame(PixelCanvas& canvas, int number) {
    // Down, down, pressed (the ring starts), then back up while the ring spreads.
    const float press[] = {0, 6, 12, 12, 10, 8};
    const float ripple[] = {0, 0, 0, 14, 26, 40};
    const float alpha[] = {0, 0, 0, 1.0f, 0.75f, 0.45f};
    const int i = number - 1;
    PaintHand(canvas, press[i], ripple[i], alpha[i]);
}

// ---- the spinner ----

// Eight dots round a circle in rainbow colours; the dot at `head` is the largest and the
// ones behind it shrink and fade, so stepping the head turns the ring clockwise.
void PaintSpinnerFrame(PixelCanvas& canvas, int number) {
    const Color colours[] = {{0.95f, 0.26f, 0.21f}, {1.0f, 0.6f, 0.0f},  {1.0f, 0.85f, 0.1f},
                             {0.3f, 0.75f, 0.3f},   {0.1f, 0.7f, 0.85f}, {0.2f, 0.45f, 0.95f},
                             {0.55f, 0.35f, 0.85f}, {0.95f, 0.4f, 0.7f}};
    const Vector2 centre(32.0f, 32.0f);
    const int head = number - 1;
    for (int dot = 0; dot < 8; ++dot) {
        const int behind = (head - dot + 8) % 8;
        const float angle = 90.0f - 45.0f * static_cast<float>(dot);  // clockwise from the top
        const float radians = angle * 3.14159265f / 180.0f;
        const Vector2 at = centre + Vector2(std::cos(radians), std::sin(radians)) * 22.0f;
        Color colour = colours[dot];
        colour.a = 1.0f - 0.1f * static_cast<float>(behind);
        canvas.FillCircle(at, 7.5f - 0.6f * static_cast<float>(behind), colour);
    }
}

// ---- packing into the atlas ----

// Copies the frame's trimmed part of `canvas` into its atlas rectangle; a rotated frame
// goes in turned a quarter turn clockwise (the copy SheetFrame::MakeTexture undoes).
void Pack(const SheetFrame& frame, const PixelCanvas& canvas, Texture2D& atlas) {
    const SheetRect& s = frame.spriteSourceSize();
    const SheetRect& f = frame.frame();
    const int canvasHeight = canvas.height();
    const int atlasHeight = atlas.height();
    const int width = frame.trimmed() ? s.w : frame.sourceSize().w - s.x;
    const int height = frame.trimmed() ? s.h : frame.sourceSize().h - s.y;
    for (int u = 0; u < width; ++u) {
        for (int v = 0; v < height; ++v) {
            const Color pixel = canvas.GetPixel(s.x + u, canvasHeight - 1 - (s.y + v));
            const int ax = frame.rotated() ? f.x + f.h - 1 - v : f.x + u;
            const int ay = frame.rotated() ? f.y + u : f.y + v;
            atlas.SetPixel(ax, atlasHeight - 1 - ay, pixel);
        }
    }
}

void PaintFrame(const SheetFrame& frame, PixelCanvas& canvas) {
    const std::string& base = frame.baseName();
    auto numberAfter = [&](const char* prefix) {
        return std::stoi(base.substr(std::string(prefix).size()));
    };
    if (base.rfind(ToySheet::handPrefix, 0) == 0) {
        PaintHandFrame(canvas, numberAfter(ToySheet::handPrefix));
    } else if (base.rfind(ToySheet::spinnerPrefix, 0) == 0) {
        PaintSpinnerFrame(canvas, numberAfter(ToySheet::spinnerPrefix));
    }
}

}  // namespace

bool ToySheet::Register() {
    if (Resources::Load<Texture2D>(sheetName)) {
        return true;
    }
    const std::string dataPath = std::string(sheetName) + FoundationMediaNames::sheetDataSuffix;
    Ref<TextAsset> data = Resources::Load<TextAsset>(dataPath);
    if (!data) {
        Debug::LogError("ToySheet: no frame data at " + dataPath + " under " +
                        Resources::assetRoot());
        return false;
    }
    try {
        const JsonValue root = SheetJsonReader::ParseObject(data->text());
        const JsonObject& size = SheetJsonReader::RequireObject(
            SheetJsonReader::RequireObject(root.AsObject(), "meta"), "size");
        const int width = static_cast<int>(SheetJsonReader::Float(size.Find("w"), "w"));
        const int height = static_cast<int>(SheetJsonReader::Float(size.Find("h"), "h"));
        Ref<Texture2D> atlas = New<Texture2D>(width, height, TextureFormat::RGBA32, false);
        atlas->name = sheetName;
        atlas->wrapMode = TextureWrapMode::Clamp;
        atlas->SetPixels32(
            std::vector<Color32>(static_cast<std::size_t>(width * height), Color32(0, 0, 0, 0)));
        // The layout as the game will read it.
        const Sheet layout(data->text(), atlas, sheetName);
        for (const char* prefix : {handPrefix, spinnerPrefix}) {
            const int count = prefix == handPrefix ? handFrames : spinnerFrames;
            for (int n = 1; n <= count; ++n) {
                SheetFramePtr frame = layout.FrameByName(prefix + std::to_string(n));
                if (!frame) {
                    throw std::runtime_error("no frame " + std::string(prefix) + std::to_string(n));
                }
                PixelCanvas canvas(frame->sourceSize().w, frame->sourceSize().h);
                PaintFrame(*frame, canvas);
                Pack(*frame, canvas, *atlas);
            }
        }
        atlas->Apply();
        Resources::Register(sheetName, atlas);
        Ref<Material> material = New<Material>(Shader::Find("Unlit/Transparent"));
        material->SetMainTexture(atlas);
        Resources::Register(std::string(sheetName) + FoundationMediaNames::sheetMaterialSuffix,
                            material);
        return true;
    } catch (const std::exception& error) {
        Debug::LogError(std::string("ToySheet: cannot paint the sheet: ") + error.what());
        return false;
    }
}

}  // namespace blockbox
