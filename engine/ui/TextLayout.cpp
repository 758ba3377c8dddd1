/*
 * Breaks text into lines, picks a size, and places glyphs in box space. Layout() drives it:
 * FitSize() tries sizes by running BreakLines() through Fits(), then the chosen size is broken
 * once more into LineSpans. PlaceLine() turns each shown span into glyphs with pens from 0,
 * CutLine() may shorten them, and alignment shifts them last. Spans index into the decoded UTF-32
 * text, so they are only meaningful next to that string.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Tolerance in box units, so rounding does not wrap or reject text that fits exactly: a width of
// 50.005 still fits a box of 50.
constexpr float kFitSlack = 0.01f;

// Newlines are absent because BreakLines splits on them first; PlaceLine drops carriage returns.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000';
}

// A line as a range of the source, before placement.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;  // exclusive, trailing spaces included
    float width = 0.0f;   // without trailing spaces
    // Makes Fits() reject the size, and keeps the line from being justified.
    bool brokeInsideWord = false;
    bool endsParagraph = false;
};

// Ties a font to one size so that breaking and placing use the same numbers. It holds a reference,
// so the font must outlive it.
class Measurer {
public:
    Measurer(Font& font, float size) : font_(font), size_(size) {}
    float Advance(char32_t c) {
        if (c == U'\t') {
            // A tab is a fixed four spaces wide, wherever it falls in the line; there are no tab
            // stops.
            return font_.Advance(U' ', size_) * 4.0f;
        }
        return font_.Advance(c, size_);
    }
    float Kerning(char32_t left, char32_t right) {
        // 0 stands for the start of a line, where there is no pair to kern.
        if (left == 0) {
            return 0.0f;
        }
        return font_.Kerning(left, right, size_);
    }

private:
    Font& font_;
    float size_;
};

// Takes paragraphs one at a time and fills lines greedily, remembering the last space run as the
// place to go back to. With advances of 10, no kerning and a width of 50, "aaa bbb" reaches 60 at
// the second b, goes back to the space, and gives "aaa " with width 30, then "bbb".
std::vector<LineSpan> BreakLines(const std::u32string& text, Measurer& measure, float maxWidth,
                                 bool wrap) {
    std::vector<LineSpan> lines;
    std::size_t paragraphStart = 0;
    // <= rather than <, so empty text gives one empty line and "a\n" gives two, the second empty.
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) {
            paragraphEnd = text.size();
        }
        std::size_t at = paragraphStart;
        do {
            LineSpan line;
            line.begin = at;
            float pen = 0.0f;
            char32_t previous = 0;
            std::size_t breakAt = at;  // after the last space run seen
            float widthAtBreak = 0.0f;
            bool ended = false;
            std::size_t i = at;
            for (; i < paragraphEnd; ++i) {
                char32_t c = text[i];
                float advance = measure.Kerning(previous, c) + measure.Advance(c);
                if (IsSpace(c)) {
                    // Only the first space of a run records the width, which keeps the whole run
                    // out of it.
                    if (i == line.begin || !IsSpace(text[i - 1])) {
                        widthAtBreak = pen;
                    }
                    breakAt = i + 1;
                    pen += advance;
                    previous = c;
                    continue;
                }
                // The i > line.begin test lets a line keep its first character even if that is
                // wider than the box; without it a narrow box would loop forever on empty lines.
                if (wrap && i > line.begin && pen + advance > maxWidth + kFitSlack) {
                    if (breakAt > line.begin) {
                        line.end = breakAt;
                        line.width = widthAtBreak;
                    } else {
                        line.end = i;
                        line.width = pen;
                        line.brokeInsideWord = true;
                    }
                    ended = true;
                    break;
                }
                pen += advance;
                previous = c;
            }
            if (!ended) {
                line.end = paragraphEnd;
                // Trailing spaces do not count.
                float width = pen;
                std::size_t last = paragraphEnd;
                while (last > line.begin && IsSpace(text[last - 1])) {
                    --last;
                }
                if (last < paragraphEnd) {
                    // widthAtBreak was taken where this last space run began, so it is the width
                    // without the run. A line of nothing but spaces has width 0.
                    width = last > line.begin ? widthAtBreak : 0.0f;
                }
                line.width = width;
                line.endsParagraph = true;
            }
            // Spaces after a wrap do not start the next line.
            at = line.end;
            while (!line.endsParagraph && at < paragraphEnd && IsSpace(text[at])) {
                ++at;
                line.end = at;
            }
            if (at >= paragraphEnd) {
                line.endsParagraph = true;
            }
            lines.push_back(line);
            if (line.endsParagraph) {
                break;
            }
        } while (at < paragraphEnd);
        if (paragraphEnd == text.size()) {
            break;
        }
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

// The first line takes ascender to descender, and each further one adds a spaced line height. With
// ascender 11, descender -3, line height 16 and spacing 1, three lines take 14 + 32 = 46.
float BlockHeight(Font& font, float size, float lineSpacing, std::size_t lineCount) {
    if (lineCount == 0) {
        return 0.0f;
    }
    return font.Ascender(size) - font.Descender(size) +
           static_cast<float>(lineCount - 1) * font.LineHeight(size) * lineSpacing;
}

bool Fits(const std::u32string& text, Font& font, float size, const TextLayoutSettings& settings) {
    Measurer measure(font, size);
    auto lines = BreakLines(text, measure, settings.boxSize.x, settings.wordWrapping);
    for (const LineSpan& line : lines) {
        // A split word counts as not fitting, so best fit shrinks the text before it breaks words.
        if (line.brokeInsideWord || line.width > settings.boxSize.x + kFitSlack) {
            return false;
        }
    }
    return BlockHeight(font, size, settings.lineSpacing, lines.size()) <=
           settings.boxSize.y + kFitSlack;
}

float FitSize(const std::u32string& text, Font& font, const TextLayoutSettings& settings) {
    float step = settings.autoSizeStep > 0.0f ? settings.autoSizeStep : 0.1f;
    float low = std::min(settings.fontSizeMin, settings.fontSizeMax);
    float high = std::max(settings.fontSizeMin, settings.fontSizeMax);
    // The small addend keeps a quotient that lands just under a whole number from losing a step.
    // Sizes 10 to 40 in steps of 1 give 30.
    int steps = static_cast<int>(std::floor((high - low) / step + 1e-4f));
    // Tried on its own because the maximum may lie off the step grid: from 10 to 12.5 by 1, the
    // steps stop at 12.
    if (Fits(text, font, high, settings)) {
        return high;
    }
    // Largest step index that fits; index 0 (the minimum) is the floor either way.
    int lo = 0;
    int hi = steps;
    while (lo < hi) {
        // Rounds up so that lo = mid always moves on; rounding down would repeat forever at lo 0,
        // hi 1. If 17 is the largest fit in 10 to 40, mid goes 15, 7, 11, 9, 8 and lo ends at 7.
        // The search relies on smaller sizes fitting whenever a larger one does.
        int mid = (lo + hi + 1) / 2;
        if (Fits(text, font, low + static_cast<float>(mid) * step, settings)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return low + static_cast<float>(lo) * step;
}

// The glyphs of one line, pen positions from 0.
std::vector<LaidOutGlyph> PlaceLine(const std::u32string& text, const LineSpan& span,
                                    Measurer& measure) {
    std::vector<LaidOutGlyph> glyphs;
    std::size_t end = span.end;
    // Trailing spaces get no glyphs, so they do not push centred or right-aligned lines off their
    // place.
    while (end > span.begin && (IsSpace(text[end - 1]) || text[end - 1] == U'\r')) {
        --end;
    }
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = span.begin; i < end; ++i) {
        char32_t c = text[i];
        if (c == U'\r') {
            continue;
        }
        pen += measure.Kerning(previous, c);
        LaidOutGlyph glyph;
        glyph.character = c;
        glyph.x = pen;
        glyph.advance = measure.Advance(c);
        pen += glyph.advance;
        previous = c;
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// Only gives the width while pens start from 0, that is, before Layout() adds the alignment shift.
float LineWidth(const std::vector<LaidOutGlyph>& glyphs) {
    return glyphs.empty() ? 0.0f : glyphs.back().x + glyphs.back().advance;
}

// Cuts a line to `maxWidth`, with an ellipsis when asked; true when something went.
bool CutLine(std::vector<LaidOutGlyph>& glyphs, float maxWidth, bool ellipsis, Measurer& measure,
             bool forceEllipsis) {
    float ellipsisWidth = ellipsis ? measure.Advance(TextLayout::kEllipsis) : 0.0f;
    bool cut = false;
    if (LineWidth(glyphs) > maxWidth + kFitSlack || forceEllipsis) {
        // Room for the ellipsis is set aside first. Six glyphs of 10 with a width of 45 and an
        // ellipsis of 10 are cut to three, and the mark sits at 30.
        float limit = maxWidth - ellipsisWidth + kFitSlack;
        while (!glyphs.empty() && (glyphs.back().x + glyphs.back().advance > limit ||
                                   IsSpace(glyphs.back().character))) {
            glyphs.pop_back();
            cut = true;
        }
        // A forced ellipsis counts as a cut even when nothing was removed, because it stands for
        // lines dropped below.
        cut = cut || forceEllipsis;
    }
    if (cut && ellipsis) {
        LaidOutGlyph mark;
        mark.character = TextLayout::kEllipsis;
        mark.x = LineWidth(glyphs);
        mark.advance = ellipsisWidth;
        glyphs.push_back(mark);
    }
    return cut;
}

}  // namespace

std::string TextLayoutResult::VisibleText() const {
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) {
            out += '\n';
        }
        const LaidOutLine& line = lines[l];
        for (int g = 0; g < line.glyphCount; ++g) {
            AppendUtf8(out, glyphs[static_cast<std::size_t>(line.firstGlyph + g)].character);
        }
    }
    return out;
}

TextLayoutResult TextLayout::Layout(std::string_view utf8Text, const TextLayoutSettings& settings) {
    TextLayoutResult result;
    Ref<Font> font = settings.font ? settings.font : Font::Default();
    // With no font at all the result stays empty and its font null, which TextGeometry::Build
    // answers with no quads.
    if (!font) {
        return result;
    }
    if (settings.bold) {
        font = font->bold();
    }
    // Stored after the bold switch, so drawing uses the face that was measured.
    result.font = font;
    const std::u32string text = Utf8ToUtf32(utf8Text);
    float size = settings.autoSize ? FitSize(text, *font, settings) : settings.fontSize;
    size = std::max(size, 0.0f);
    result.fontSize = size;

    Measurer measure(*font, size);
    const Vector2 box = settings.boxSize;
    std::vector<LineSpan> spans = BreakLines(text, measure, box.x, settings.wordWrapping);
    const float lineHeight = font->LineHeight(size) * settings.lineSpacing;
    const float ascender = font->Ascender(size);
    const float descender = font->Descender(size);

    float widest = 0.0f;
    for (const LineSpan& span : spans) {
        widest = std::max(widest, span.width);
    }
    // Taken from all spans before any are dropped, so it tells the size the text wants, not the
    // size shown.
    result.preferredSize = {widest, BlockHeight(*font, size, settings.lineSpacing, spans.size())};

    // Lines below the box go when truncating.
    std::size_t shown = spans.size();
    bool droppedLines = false;
    if (settings.verticalOverflow != TextOverflowModes::Overflow) {
        shown = 0;
        // Counts lines whose descender still lies inside the box. With ascender 11, descender -3,
        // line height 16 and a box 40 high, bottoms at 14 and 30 fit and 46 does not, so two are
        // shown. If even the first is too tall, none are.
        while (shown < spans.size() &&
               ascender + static_cast<float>(shown) * lineHeight - descender <= box.y + kFitSlack) {
            ++shown;
        }
        droppedLines = shown < spans.size();
    }
    result.truncated = droppedLines;

    // Wrapped lines were already broken to the box width, so only unwrapped ones are cut.
    const bool cutWide =
        !settings.wordWrapping && settings.horizontalOverflow != TextOverflowModes::Overflow;
    // Measured again from the shown lines, so vertical alignment places what is drawn. Text taller
    // than the box gives a negative top: a block of 30 centred in 20 starts at -5.
    float blockHeight = BlockHeight(*font, size, settings.lineSpacing, shown);
    float top = 0.0f;
    if (settings.vertical == VerticalAlignment::Middle) {
        top = (box.y - blockHeight) * 0.5f;
    } else if (settings.vertical == VerticalAlignment::Bottom) {
        top = box.y - blockHeight;
    }

    float minX = 0.0f;
    float maxX = 0.0f;
    for (std::size_t l = 0; l < shown; ++l) {
        const LineSpan& span = spans[l];
        std::vector<LaidOutGlyph> glyphs = PlaceLine(text, span, measure);
        bool lastShown = l + 1 == shown;
        if (cutWide) {
            bool ellipsis = settings.horizontalOverflow == TextOverflowModes::Ellipsis;
            if (CutLine(glyphs, box.x, ellipsis, measure, false)) {
                result.truncated = true;
            }
        }
        if (lastShown && droppedLines && settings.verticalOverflow == TextOverflowModes::Ellipsis) {
            CutLine(glyphs, box.x, true, measure, true);
        }
        float width = LineWidth(glyphs);
        float x = 0.0f;
        switch (settings.horizontal) {
            case HorizontalAlignment::Center:
                x = (box.x - width) * 0.5f;
                break;
            case HorizontalAlignment::Right:
                x = box.x - width;
                break;
            case HorizontalAlignment::Justified:
                // Wrapped lines stretch their spaces to the box; a paragraph's last does not.
                if (!span.endsParagraph && !span.brokeInsideWord && width < box.x) {
                    int spaces = 0;
                    for (const LaidOutGlyph& g : glyphs) {
                        spaces += IsSpace(g.character) ? 1 : 0;
                    }
                    if (spaces > 0) {
                        // A line of 80 with two spaces in a box of 100 gets 10 extra per space:
                        // glyphs after the first space move by 10, those after the second by 20.
                        // Advances stay as they were; only pens move.
                        float extra = (box.x - width) / static_cast<float>(spaces);
                        float shift = 0.0f;
                        for (LaidOutGlyph& g : glyphs) {
                            g.x += shift;
                            if (IsSpace(g.character)) {
                                shift += extra;
                            }
                        }
                        width = box.x;
                    }
                }
                break;
            case HorizontalAlignment::Left:
                break;
        }
        LaidOutLine line;
        // Glyphs of a line are stored together, and VisibleText() relies on this range, so take
        // the index before appending.
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        line.glyphCount = static_cast<int>(glyphs.size());
        line.x = x;
        line.width = width;
        line.baseline = top + ascender + static_cast<float>(l) * lineHeight;
        for (LaidOutGlyph& g : glyphs) {
            g.x += x;
            g.baseline = line.baseline;
            g.line = static_cast<int>(l);
            result.glyphs.push_back(g);
        }
        // The first line sets both bounds; starting from 0 would stretch them to the box's left
        // edge for right-aligned text.
        if (l == 0 || x < minX) {
            minX = x;
        }
        if (l == 0 || x + width > maxX) {
            maxX = x + width;
        }
        result.lines.push_back(line);
    }
    result.bounds = Rect(minX, top, maxX - minX, blockHeight);
    return result;
}

Vector2 TextLayout::PreferredSize(std::string_view utf8Text, const Ref<Font>& font, float fontSize,
                                  bool bold) {
    TextLayoutSettings settings;
    settings.font = font;
    settings.fontSize = fontSize;
    settings.bold = bold;
    // Without wrapping, and with overflow left at its default, the unset box has no effect on the
    // size; lines end only at '\n'.
    settings.wordWrapping = false;
    return Layout(utf8Text, settings).preferredSize;
}

}  // namespace engine
