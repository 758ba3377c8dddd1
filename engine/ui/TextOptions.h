#pragma once
// The choices text layout offers, shared by Text, Label, GUI labels and world labels.
namespace engine {

enum class HorizontalAlignment { Left, Center, Right, Justified };
enum class VerticalAlignment { Top, Middle, Bottom };

// What happens to text past the box: drawn anyway, cut with "…", or cut.
enum class TextOverflowModes { Overflow, Ellipsis, Truncate };

// Where text sits in its box (Text, GUI styles).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Label alignment: nine positions, and justified lines at each height.
enum class TextAlignmentOptions {
    TopLeft,
    Top,
    TopRight,
    TopJustified,
    Left,
    Center,
    Right,
    Justified,
    BottomLeft,
    Bottom,
    BottomRight,
    BottomJustified
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

constexpr HorizontalAlignment HorizontalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return HorizontalAlignment::Left;
        case 1:
            return HorizontalAlignment::Center;
        default:
            return HorizontalAlignment::Right;
    }
}
constexpr VerticalAlignment VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
        case 0:
            return VerticalAlignment::Top;
        case 1:
            return VerticalAlignment::Middle;
        default:
            return VerticalAlignment::Bottom;
    }
}
constexpr HorizontalAlignment HorizontalOf(TextAlignmentOptions alignment) {
    switch (static_cast<int>(alignment) % 4) {
        case 0:
            return HorizontalAlignment::Left;
        case 1:
            return HorizontalAlignment::Center;
        case 2:
            return HorizontalAlignment::Right;
        default:
            return HorizontalAlignment::Justified;
    }
}
constexpr VerticalAlignment VerticalOf(TextAlignmentOptions alignment) {
    switch (static_cast<int>(alignment) / 4) {
        case 0:
            return VerticalAlignment::Top;
        case 1:
            return VerticalAlignment::Middle;
        default:
            return VerticalAlignment::Bottom;
    }
}

}  // namespace engine
