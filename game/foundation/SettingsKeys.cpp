/*
 * Joins a slot number and a suffix: -5 and "Done" give "-5Done".
 */
#include "game/foundation/SettingsKeys.h"

#include "engine/text/NumberText.h"

namespace blockbox {

std::string SettingsKeys::SlotKey(int slot, const char* suffix) {
    return engine::NumberText::Format(slot) + suffix;
}

}  // namespace blockbox
