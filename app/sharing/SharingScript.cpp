/*
 * Turns one scripted share command into a sharing action or a stored setting, and reports failure
 * through the result and `why`.
 */
#include "app/sharing/SharingScript.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PrefsStore.h"
#include "game/levels/LevelNames.h"
#include "game/levels/RemoteConfig.h"
#include "game/sharing/SharingActions.h"

namespace blockbox {

bool SharingScript::Run(const std::vector<std::string>& words, std::string& why) {
    // An empty list makes at() throw, so callers must pass at least the verb.
    const std::string& verb = words.at(0);
    bool done = false;
    if (verb == "save") {
        done = SharingActions::SaveCreation();
    } else if (verb == "record") {
        done = SharingActions::RecordReplay();
    } else if (verb == "replay") {
        done = SharingActions::PlayReplay();
    } else if (verb == "upload") {
        done = SharingActions::ShareCreation();
    } else if (verb == "server" && words.size() == 2) {
        // Checked before storing, so a refused address leaves the saved one as it was.
        if (!RemoteConfig::IsWebAddress(words[1])) {
            why = "not an http or https address: " + words[1];
            return false;
        }
        engine::PlayerPrefs::SetString(LevelNames::serverAddressKey, words[1]);
        done = true;
    } else if (verb == "gallery-open") {
        done = PrefsStore::SetBool(LevelNames::galleryOpenKey, true);
    } else {
        // A "server" command with a missing or extra word also ends here, since its branch needs
        // exactly two words.
        why = "unknown share command: " + verb;
        return false;
    }
    if (!done) {
        // Reached when the verb is known but its call returned false.
        why = "share " + verb + ": not in this scene";
    }
    return done;
}

}  // namespace blockbox
