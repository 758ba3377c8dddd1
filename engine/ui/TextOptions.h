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

// Both enums list their positions row by row, top row first, left to right: `columns`
// positions a row (a fourth column is justified).
constexpr HorizontalAlignment HorizontalOfColumn(int column) {
    switch (column) {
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
constexpr VerticalAlignment VerticalOfRow(int index, int columns) {
    switch (index / columns) {
        case 0:
            return VerticalAlignment::Top;
        case 1:
            return VerticalAlignment::Middle;
        default:
            return VerticalAlignment::Bottom;
    }
}

constexpr HorizontalAlignment HorizontalOf(TextAnchor anchor) {
    return HorizontalOfColumn(static_cast<int>(anchor) % 3);
}
constexpr VerticalAlignment VerticalOf(TextAnchor anchor) {
    return VerticalOfRow(static_cast<int>(anchor), 3);
}
constexpr HorizontalAlignment HorizontalOf(TextAlignmentOptions alignment) {
    return HorizontalOfColumn(static_cast<int>(alignment) % 4);
}
constexpr VerticalAlignment VerticalOf(TextAlignmentOptions alignment) {
    return VerticalOfRow(static_cast<int>(alignment), 4);
}

}  // namespace engine
