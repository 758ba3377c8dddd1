#pragma once
// One piece as one line of 18 fields joined by LevelNames::pieceFieldSeparator: name;
// position x y z; texel u v; kind; face cell; Euler x y z; figure vector A x y z; vector B
// x y z; figure flag. Numbers are written in their shortest round-trip invariant form, so
// a line reads back to the same floats bit for bit.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelRecord.h"

namespace blockbox {

// A piece line that is not valid level data.
class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PieceRecord {
public:
    PieceRecord() = delete;

    static constexpr int fieldCount = 18;

    // The fields of a line (empty fields kept).
    static std::vector<std::string_view> Split(std::string_view line);
    // Parses fields 1 to 17 and appends one row to the record's columns. Throws
    // LevelDataError (naming the field) for a short line or a field that is no number; the
    // record is then unchanged.
    static void AppendTo(std::string_view line, LevelRecord& record);
    // The name a line gives a piece of this kind (the free piece's for 100, "" for none).
    static const char* NameOfKind(int kind);
    // Row `row` of the record as a line, field 0 being `name`.
    static std::string Format(const LevelRecord& record, int row, std::string_view name);
};

}  // namespace blockbox
