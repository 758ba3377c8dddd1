/*
 * Turns replies of the web service into values the game can use, or into nothing when they break a
 * rule. The functions keep no state and do not call one another; the caller combines them, for
 * instance by splitting a reply with Fields and giving one part to Read.
 */
#include "game/sharing/DownloadedLevel.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/text/NumberText.h"
#include "game/board/PieceKinds.h"
#include "game/levels/LevelJson.h"
#include "game/levels/PieceRecord.h"
#include "game/levels/RemoteConfig.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

namespace {

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::optional<LevelRecord> DownloadedLevel::Read(std::string_view text) {
    LevelRecord record;
    try {
        record = LevelJson::Read(text);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("DownloadedLevel: not level JSON: ") + error.what());
        return std::nullopt;
    }
    // Logs the reason and gives back the empty result, so each check below can refuse in one
    // statement.
    auto refuse = [](const std::string& why) {
        engine::Debug::LogWarning("DownloadedLevel: refused: " + why);
        return std::nullopt;
    };
    // The count has to be bounded and the record complete before the loop uses it as the limit for
    // indexing the lists.
    if (record.count < 0 || record.count > SharingNames::maxDownloadedPieces ||
        !record.Complete()) {
        return refuse("piece count " + std::to_string(record.count));
    }
    if (!std::isfinite(record.cameraSize) || !std::isfinite(record.controllerValue) ||
        !std::isfinite(record.markerHeight)) {
        return refuse("a header number is not finite");
    }
    for (int i = 0; i < record.count; ++i) {
        if (PieceKinds::Find(record.kinds[i]) == nullptr) {
            // The log counts pieces from 1, so index 0 is reported as piece 1.
            return refuse("piece " + std::to_string(i + 1) + " has no kind " +
                          std::to_string(record.kinds[i]));
        }
        if (!Finite(record.positions[i]) || !Finite(record.rotations[i]) ||
            !Finite(record.partVectorsA[i]) || !Finite(record.partVectorsB[i]) ||
            !std::isfinite(record.paletteTexels[i].x) ||
            !std::isfinite(record.paletteTexels[i].y)) {
            return refuse("piece " + std::to_string(i + 1) + " has a number that is not finite");
        }
    }
    return record;
}

// Trailing line breaks are dropped, so "12\r\n" gives 12, while "-1", "+1" and "1 2" give nothing.
std::optional<int> DownloadedLevel::ReadCount(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the number cannot overflow.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    return engine::NumberText::ParseInt(text);
}

bool DownloadedLevel::IsServiceAddress(const std::string& address, const std::string& base) {
    // The slash must follow the base directly, or a longer name that merely begins with the base
    // would pass. The size test comes first because it makes that index valid.
    return RemoteConfig::IsWebAddress(address) && address.size() > base.size() &&
           address.compare(0, base.size(), base) == 0 && address[base.size()] == '/';
}

std::vector<std::string> DownloadedLevel::Fields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // At the last field `end` is npos and the length is huge, which substr cuts to the rest of
        // the text. An empty text gives one empty field, and "a,,b" split at commas gives three.
        fields.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return fields;
}

}  // namespace blockbox
