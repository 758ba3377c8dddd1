/*
 * Converts level text to a LevelRecord and back. Read and ReadHeader both cut the text with Lines
 * and take the header numbers through HeaderNumber and its table; Read then hands each piece line
 * to PieceRecord, while Write emits the same order, four header lines and then the pieces. Bad
 * header numbers surface as LevelDataError, with line numbers counted from 1. The split lines and
 * fields are views into the caller's text, so that text must outlive them.
 */
#include "game/levels/StarterLevelText.h"

#include <optional>

#include "engine/text/NumberText.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PieceRecord.h"

namespace blockbox {
namespace {

// Where a header line keeps its number: field counts from zero, and skip is how many leading
// characters of it are dropped. With {1, 7} the second field loses its first seven characters and
// the rest is parsed.
struct HeaderField {
    int field;
    std::size_t skip;
};
// Lines 1 to 4: marker height, controller value, camera size, info value.
constexpr HeaderField kHeader[4] = {{1, 7}, {2, 5}, {1, 5}, {1, 7}};

// line counts from zero and must stay below 4, the length of kHeader; the messages add 1 to it.
std::string_view HeaderNumber(const std::vector<std::string_view>& lines, int line) {
    const auto index = static_cast<std::size_t>(line);
    if (index >= lines.size()) {
        throw LevelDataError("level text has no header line " + std::to_string(line + 1));
    }
    const std::vector<std::string_view> fields = PieceRecord::Split(lines[index]);
    const HeaderField& h = kHeader[index];
    if (static_cast<int>(fields.size()) <= h.field ||
        fields[static_cast<std::size_t>(h.field)].size() < h.skip) {
        throw LevelDataError("level text header line " + std::to_string(line + 1) +
                             " has no field " + std::to_string(h.field) + " with a number");
    }
    return fields[static_cast<std::size_t>(h.field)].substr(h.skip);
}

float HeaderFloat(const std::vector<std::string_view>& lines, int line) {
    std::string_view text = HeaderNumber(lines, line);
    std::optional<float> value = engine::NumberText::ParseFloat(text);
    if (!value) {
        throw LevelDataError("level text header line " + std::to_string(line + 1) + ": \"" +
                             std::string(text) + "\" is not a number");
    }
    return *value;
}

}  // namespace

std::vector<std::string_view> StarterLevelText::Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // Steps past the newline; on a last line without one this lands beyond the size and ends
        // the loop. A trailing newline adds no empty line, but blank lines inside are kept, so
        // indices still match line numbers.
        start = end + 1;
    }
    return lines;
}

void StarterLevelText::ReadHeader(std::string_view text, LevelRecord& record, bool withInfo) {
    const std::vector<std::string_view> lines = Lines(text);
    record.markerHeight = HeaderFloat(lines, 0);
    record.controllerValue = HeaderFloat(lines, 1);
    record.cameraSize = HeaderFloat(lines, 2);
    if (!withInfo) {
        return;
    }
    std::string_view info = HeaderNumber(lines, 3);
    std::optional<int> value = engine::NumberText::ParseInt(info);
    if (!value) {
        throw LevelDataError("level text header line 4: \"" + std::string(info) +
                             "\" is not a whole number");
    }
    record.infoValue = *value;
}

LevelRecord StarterLevelText::Read(std::string_view text) {
    LevelRecord record;
    ReadHeader(text, record);
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 4; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        try {
            PieceRecord::AppendTo(lines[i], record);
        } catch (const LevelDataError& e) {
            throw LevelDataError("level text line " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    record.count = record.Rows();
    return record;
}

std::string StarterLevelText::Write(const LevelRecord& record) {
    using engine::NumberText;
    std::string text;
    text += std::string(LevelNames::markerHeaderLine) +
            NumberText::FormatRoundTrip(record.markerHeight) + "\n";
    text += std::string(LevelNames::controllerHeaderLine) +
            NumberText::FormatRoundTrip(record.controllerValue) + "\n";
    text += std::string(LevelNames::cameraHeaderLine) +
            NumberText::FormatRoundTrip(record.cameraSize) + "\n";
    text += std::string(LevelNames::infoHeaderLine) + NumberText::Format(record.infoValue) + "\n";
    // A count above the stored rows is cut down: count 10 with 8 rows writes 8 lines.
    const int rows = std::min(record.count, record.Rows());
    for (int i = 0; i < rows; ++i) {
        text += PieceRecord::Format(
            record, i, PieceRecord::NameOfKind(record.kinds[static_cast<std::size_t>(i)]));
        text += "\n";
    }
    return text;
}

}  // namespace blockbox
