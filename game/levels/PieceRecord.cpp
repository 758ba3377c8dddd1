/*
 * Turns one row of a LevelRecord into a separated text line and back. Reading runs from Split
 * through the field helpers, which throw LevelDataError on a bad field, to a single Append.
 * Writing walks the same columns in the same order. No shared table ties the two directions
 * together, so the field numbers in AppendTo and the sequence of calls in Format must change
 * together.
 */
#include "game/levels/PieceRecord.h"

#include <optional>

#include "engine/text/NumberText.h"
#include "game/board/BoardNames.h"
#include "game/board/PieceKinds.h"
#include "game/levels/LevelNames.h"

namespace blockbox {
namespace {

using engine::NumberText;

// Indexes without a bounds check, so the caller must have checked the field count first.
float FloatField(const std::vector<std::string_view>& fields, int index) {
    std::optional<float> value = NumberText::ParseFloat(fields[static_cast<std::size_t>(index)]);
    if (!value) {
        throw LevelDataError("piece field " + std::to_string(index) + " \"" +
                             std::string(fields[static_cast<std::size_t>(index)]) +
                             "\" is not a number");
    }
    return *value;
}

int IntField(const std::vector<std::string_view>& fields, int index) {
    std::optional<int> value = NumberText::ParseInt(fields[static_cast<std::size_t>(index)]);
    if (!value) {
        throw LevelDataError("piece field " + std::to_string(index) + " \"" +
                             std::string(fields[static_cast<std::size_t>(index)]) +
                             "\" is not a whole number");
    }
    return *value;
}

engine::Vector3 VectorField(const std::vector<std::string_view>& fields, int first) {
    return {FloatField(fields, first), FloatField(fields, first + 1),
            FloatField(fields, first + 2)};
}

}  // namespace

// The returned views point into the text behind `line` and are valid only while it lives. A line
// with n separators gives n + 1 fields, so an empty line gives one empty field.
std::vector<std::string_view> PieceRecord::Split(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(LevelNames::pieceFieldSeparator, start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

void PieceRecord::AppendTo(std::string_view line, LevelRecord& record) {
    const std::vector<std::string_view> f = Split(line);
    // A longer line passes and its extra fields are ignored. Field 0, the name, is not looked at
    // here.
    if (static_cast<int>(f.size()) < fieldCount) {
        throw LevelDataError("a piece line has " + std::to_string(f.size()) + " fields, not " +
                             std::to_string(fieldCount));
    }
    // Every field is read before any column grows, so a bad line changes nothing.
    const engine::Vector3 position = VectorField(f, 1);
    const engine::Vector2 texel{FloatField(f, 4), FloatField(f, 5)};
    const int kind = IntField(f, 6);
    const int cell = IntField(f, 7);
    const engine::Vector3 euler = VectorField(f, 8);
    const engine::Vector3 vectorA = VectorField(f, 11);
    const engine::Vector3 vectorB = VectorField(f, 14);
    const int flag = IntField(f, 17);
    record.Append(position, texel, kind, cell, euler, vectorA, vectorB, flag);
}

const char* PieceRecord::NameOfKind(int kind) {
    // The free piece is tested first because its name comes from BoardNames, not from the
    // PieceKinds table.
    if (kind == PieceKinds::kFreePieceKind) {
        return BoardNames::freePieceName;
    }
    const char* name = PieceKinds::NameOf(kind);
    // An unknown kind gives an empty string instead of null, so the result can be used as text
    // without a check.
    return name ? name : "";
}

// `row` must be a valid index in every column, and `name` must not contain the separator, or each
// later field would shift by one when the line is read.
std::string PieceRecord::Format(const LevelRecord& r, int row, std::string_view name) {
    const auto i = static_cast<std::size_t>(row);
    std::string line(name);
    auto add = [&line](const std::string& field) {
        line += LevelNames::pieceFieldSeparator;
        line += field;
    };
    auto addVector = [&](const engine::Vector3& v) {
        add(NumberText::FormatRoundTrip(v.x));
        add(NumberText::FormatRoundTrip(v.y));
        add(NumberText::FormatRoundTrip(v.z));
    };
    addVector(r.positions[i]);
    add(NumberText::FormatRoundTrip(r.paletteTexels[i].x));
    add(NumberText::FormatRoundTrip(r.paletteTexels[i].y));
    add(NumberText::Format(r.kinds[i]));
    add(NumberText::Format(r.faceCells[i]));
    addVector(r.rotations[i]);
    addVector(r.partVectorsA[i]);
    addVector(r.partVectorsB[i]);
    add(NumberText::Format(r.partValues[i]));
    return line;
}

}  // namespace blockbox
