/*
 * Builds short sounds from voice recipes and shares them through the resource table. Get is the
 * usual way in: it looks the effect's path up and, on a miss, has Synthesise turn the recipe into
 * a clip, which it registers under the same path. RegisterAll runs Get ahead of time, so later
 * calls find the clips ready. A new effect needs an entry in each of the switches and in
 * RegisterAll's list.
 */
#include "game/foundation/SoundEffects.h"

#include <array>
#include <vector>

#include "engine/core/Resources.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/ToneSynth.h"

namespace blockbox {

namespace {

using Voice = ToneSynth::Voice;

// Fixes the rate and peak for every recipe, so the recipes give only a length and voices, and
// Synthesise can label the clip with the same sampleRate.
std::vector<float> Render(float seconds, const std::vector<Voice>& voices) {
    return ToneSynth::Render(seconds, voices, SoundEffects::sampleRate, SoundEffects::peakLevel);
}

// Designated initialisers must follow the order in which Voice declares its fields, so keep that
// order when adding one. Fields left out take Voice's defaults.
std::vector<float> Samples(SoundEffect effect) {
    switch (effect) {
        // The pitch falls from 880 to 520 Hz. The requested 0.12 s comes to 5760 samples at 48000
        // per second.
        case SoundEffect::SelectClear:
            // A soft falling "bloop": the selection lets go.
            return Render(0.12f, {Voice{.startHz = 880.0f,
                                        .endHz = 520.0f,
                                        .glide = 0.04f,
                                        .attack = 0.004f,
                                        .decay = 0.035f,
                                        .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 2.0f}}}});
        case SoundEffect::Piece:
            // A round wooden "plop": low, quick pitch drop.
            return Render(0.1f, {Voice{.startHz = 420.0f,
                                       .endHz = 170.0f,
                                       .glide = 0.02f,
                                       .attack = 0.002f,
                                       .decay = 0.03f,
                                       .partials = {{1.0f, 1.0f, 1.0f}, {3.0f, 0.1f, 2.5f}}}});
        // The braces give the shared bell table a scope of its own; without them the later case
        // labels would jump past its initialisation, which does not compile.
        case SoundEffect::Save: {
            // A bright two-note chime, G5 then C6, each a small bell.
            const std::vector<std::array<float, 3>> bell = {
                {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 1.8f}, {3.01f, 0.12f, 2.6f}};
            // Equal start and end pitches hold each note steady, so no glide is given. The second
            // note enters at 0.11 s, while the first, with a decay of 0.18, is still sounding, and
            // has 0.54 s left of the 0.65.
            return Render(0.65f, {Voice{.startHz = 783.99f,
                                        .endHz = 783.99f,
                                        .attack = 0.003f,
                                        .decay = 0.18f,
                                        .level = 0.8f,
                                        .partials = bell},
                                  Voice{.startSeconds = 0.11f,
                                        .startHz = 1046.5f,
                                        .endHz = 1046.5f,
                                        .attack = 0.003f,
                                        .decay = 0.22f,
                                        .partials = bell}});
        }
        case SoundEffect::Click:
            // A soft tick: a very short sine burst with a lower body.
            return Render(0.035f, {Voice{.startHz = 1500.0f,
                                         .endHz = 1500.0f,
                                         .attack = 0.001f,
                                         .decay = 0.006f,
                                         .partials = {{1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.7f}}}});
        // The only recipe whose end pitch lies above its start, which makes it rise.
        case SoundEffect::Popup:
            // A bubble that pops up: a quick rising glide.
            return Render(0.15f, {Voice{.startHz = 500.0f,
                                        .endHz = 1100.0f,
                                        .glide = 0.03f,
                                        .attack = 0.003f,
                                        .decay = 0.045f,
                                        .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.15f, 2.0f}}}});
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new effect has no recipe.
    return {};
}

const char* ClipName(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::SelectClear:
            return "SelectClear";
        case SoundEffect::Piece:
            return "Piece";
        case SoundEffect::Save:
            return "Save";
        case SoundEffect::Click:
            return "Click";
        case SoundEffect::Popup:
            return "Popup";
    }
    return "Unknown";
}

}  // namespace

// Makes a separate clip on every call and registers nothing; callers who want the shared one use
// Get.
engine::Ref<engine::AudioClip> SoundEffects::Synthesise(SoundEffect effect) {
    std::vector<float> samples = Samples(effect);
    // With one channel, the number of samples is also the clip's length in frames.
    auto clip = engine::AudioClip::Create(ClipName(effect), static_cast<int>(samples.size()), 1,
                                          sampleRate);
    clip->SetData(samples, 0);
    return clip;
}

const char* SoundEffects::ResourcePath(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::SelectClear:
            return FoundationMediaNames::selectClearSoundPath;
        case SoundEffect::Piece:
            return FoundationMediaNames::pieceSoundPath;
        case SoundEffect::Save:
            return FoundationMediaNames::saveSoundPath;
        case SoundEffect::Click:
            return FoundationMediaNames::clickSoundPath;
        case SoundEffect::Popup:
            return FoundationMediaNames::popupSoundPath;
    }
    return "";
}

engine::Ref<engine::AudioClip> SoundEffects::Get(SoundEffect effect) {
    const char* path = ResourcePath(effect);
    // Whatever is already registered under the path wins over the recipe, so a changed recipe has
    // no effect while an earlier clip is still found there.
    if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) {
        return clip;
    }
    auto clip = Synthesise(effect);
    // The key must be the one looked up above, or each call would build another clip. For the same
    // reason no two effects may share a path.
    engine::Resources::Register(path, clip);
    return clip;
}

void SoundEffects::RegisterAll() {
    // The returned clips are dropped here because registration is what counts. The order does not
    // matter.
    for (SoundEffect effect : {SoundEffect::SelectClear, SoundEffect::Piece, SoundEffect::Save,
                               SoundEffect::Click, SoundEffect::Popup}) {
        Get(effect);
    }
}

}  // namespace blockbox
