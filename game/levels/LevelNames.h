#pragma once
// Literal names of the level screens: objects, settings keys and the remote configuration
// text's address and format.
#include "game/foundation/FoundationMediaNames.h"

namespace blockbox {

class LevelNames {
public:
    LevelNames() = delete;

    // ---- persistent controller ----
    // The object that carries PersistentController; others find it by this name.
    static constexpr const char* persistentObjectName = "PersistentController";
    // A respawned creature holder is named this followed by its model number.
    static constexpr const char* savedModelCountKey = FoundationMediaNames::savedModelCountKey;
    static constexpr const char* respawnMessage = "PersistentController: respawning saved model ";

    // ---- remote configuration ----
    // GET this followed by a random number in [0, 1] (so no cache answers it).
    static constexpr const char* configAddress = "https://config.blockbox.invalid/settings.txt?v=";
    // Settings string: another configuration address (an http or https address) to use
    // instead of configAddress.
    static constexpr const char* configAddressKey = "ConfigAddress";
    // Seconds the configuration request may take, connection included.
    static constexpr double configTimeoutSeconds = 15.0;
    // Lines split at this character, fields at the next; the line whose field 0 is
    // configServerKey has the server's base address in field 1.
    static constexpr char configLineSeparator = '\n';
    static constexpr char configFieldSeparator = '|';
    static constexpr const char* configServerKey = "server";

    // ---- settings of the online services ----
    // String: the web service's base address, which every upload and download prefixes.
    static constexpr const char* serverAddressKey = "ServerAddress";
    // The value of serverAddressKey that means no online service is configured.
    static constexpr const char* noServerValue = "none";
};

}  // namespace blockbox
