#pragma once
// What a clip does past its end.

namespace engine {

enum class WrapMode {
    // Whatever the clip or the player says (a legacy state falls back to the clip's mode,
    // a clip's Default plays once).
    Default,
    // Plays to the end and stops; a legacy state rewinds when it stops.
    Once,
    // Starts again at the beginning.
    Loop,
    // Plays to the end, then back to the start, and so on.
    PingPong,
    // Plays to the end and keeps showing the last pose, still playing.
    ClampForever,
};

}  // namespace engine
