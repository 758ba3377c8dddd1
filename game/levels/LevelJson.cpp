/*
 * Turns level JSON into a LevelRecord and back. Reading parses the whole text, takes the info
 * numbers, then hands the piece lines in number order to PieceRecord, which appends each to the
 * record's columns; writing walks the rows and formats them under the same numbers. Structural
 * errors surface as LevelDataError, so a caller gets a complete record or none.
 */
#include "game/levels/LevelJson.h"

#include "engine/text/NumberText.h"
#include "game/foundation/JsonCodec.h"
#include "game/foundation/JsonObject.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PieceRecord.h"

namespace blockbox {
namespace {

// The result points into the parent, so the parsed root must outlive it.
const JsonObject& ObjectMember(const JsonObject& parent, const char* key) {
    const JsonValue* value = parent.Find(key);
    if (!value || !value->IsObject()) {
        throw LevelDataError(std::string("level JSON has no \"") + key + "\" object");
    }
    return value->AsObject();
}

// These numbers are required: a missing one throws, unlike the info value below, which falls back
// to 0.
float InfoNumber(const JsonObject& info, const char* key) {
    const JsonValue* value = info.Find(key);
    if (!value || !value->IsNumber()) {
        throw LevelDataError(std::string("level JSON info has no number \"") + key + "\"");
    }
    return static_cast<float>(value->AsDouble());
}

// The info value of a gallery text: an integer as a number or as text; 0 otherwise.
int InfoValue(const JsonObject& info) {
    const JsonValue* value = info.Find(LevelNames::infoValueKey);
    if (!value) {
        return 0;
    }
    if (value->IsInteger()) {
        return static_cast<int>(value->AsInteger());
    }
    if (value->IsString()) {
        // Text such as "12" gives 12; text that ParseInt cannot read gives 0 instead of an error.
        return engine::NumberText::ParseInt(value->AsString()).value_or(0);
    }
    return 0;
}

}  // namespace

LevelRecord LevelJson::Read(std::string_view text) {
    // Kept in a local for the whole call because info and pieces are references into it.
    const JsonValue root = JsonCodec::Parse(text);
    if (!root.IsObject()) {
        throw LevelDataError("level JSON is not an object");
    }
    const JsonObject& info = ObjectMember(root.AsObject(), LevelNames::levelInfoKey);
    const JsonObject& pieces = ObjectMember(root.AsObject(), LevelNames::levelPiecesKey);

    LevelRecord record;
    record.cameraSize = InfoNumber(info, LevelNames::cameraSizeKey);
    record.controllerValue = InfoNumber(info, LevelNames::controllerValueKey);
    record.markerHeight = InfoNumber(info, LevelNames::markerHeightKey);
    record.infoValue = InfoValue(info);
    // Looking up exactly as many numbers as there are members also rules out stray keys: with "1",
    // "2" and "4" the third lookup, "3", fails and throws.
    for (std::size_t n = 1; n <= pieces.size(); ++n) {
        const std::string key = std::to_string(n);
        const JsonValue* piece = pieces.Find(key);
        if (!piece || !piece->IsString()) {
            throw LevelDataError("level JSON has no piece line \"" + key + "\"");
        }
        // Caught only to put the piece's number in front of the message; the half-filled record is
        // dropped with the throw.
        try {
            PieceRecord::AppendTo(piece->AsString(), record);
        } catch (const LevelDataError& e) {
            throw LevelDataError("level JSON piece " + key + ": " + e.what());
        }
    }
    record.count = record.Rows();
    return record;
}

std::string LevelJson::Write(const LevelRecord& record) {
    JsonObject info;
    info.Set(LevelNames::cameraSizeKey, JsonValue(record.cameraSize));
    info.Set(LevelNames::controllerValueKey, JsonValue(record.controllerValue));
    info.Set(LevelNames::markerHeightKey, JsonValue(record.markerHeight));
    JsonObject pieces;
    // The smaller number wins, so a count of 5 over 3 filled rows writes 3 pieces and never reads
    // past the columns.
    const int rows = std::min(record.count, record.Rows());
    for (int i = 0; i < rows; ++i) {
        const char* name = PieceRecord::NameOfKind(record.kinds[static_cast<std::size_t>(i)]);
        pieces.Set(std::to_string(i + 1), JsonValue(PieceRecord::Format(record, i, name)));
    }
    JsonObject root;
    root.Set(LevelNames::levelInfoKey, JsonValue(std::move(info)));
    root.Set(LevelNames::levelPiecesKey, JsonValue(std::move(pieces)));
    return JsonCodec::Serialize(JsonValue(std::move(root)));
}

}  // namespace blockbox
