/*
 * Carries out "level" commands given as words: opening a slot or named level, capturing the board
 * to a file, installing levels, loading the template and saving. Run tries the verbs in turn and
 * returns false with a reason in `why` when one fails. Commands that open the editor leave their
 * choice in settings first, because the scene load passes only a scene name. Saving needs a level
 * store on the manager object in the current scene.
 */
#include "app/levels/LevelScript.h"

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/NumberText.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelStoreLinks.h"
#include "game/levels/PredefinedLevelInstaller.h"
#include "game/levels/StarterLevelText.h"
#include "game/levels/StartupLevelInstaller.h"
#include "game/levels/TemplateWorldLoader.h"

namespace blockbox {
namespace {

// Returns null and fills `why` when either the manager object or its store is absent.
engine::Ref<LevelStore> Store(std::string& why) {
    auto manager = engine::GameObject::Find(FoundationNames::managerObjectName);
    auto store = manager ? manager->GetComponent<LevelStore>() : nullptr;
    if (!store) {
        why = "no level store in this scene";
    }
    return store;
}

void OpenEditor() {
    // The loading hook is optional, and it is called before the scene change starts.
    if (LevelStoreLinks::Get().markLoading) {
        LevelStoreLinks::Get().markLoading();
    }
    engine::SceneManager::LoadScene(FoundationNames::editorSceneName);
}

}  // namespace

// `words` must hold at least the verb; words after the second are ignored.
bool LevelScript::Run(const std::vector<std::string>& words, std::string& why) {
    const std::string& verb = words[0];
    const std::string arg = words.size() > 1 ? words[1] : std::string();
    // Compares what the verb wants with what was given: "capture" alone yields "level capture
    // needs an argument", and "save x" yields "level save takes no argument".
    auto needArg = [&](bool wanted) {
        if (wanted != !arg.empty()) {
            why = "level " + verb + (wanted ? " needs an argument" : " takes no argument");
            return false;
        }
        return true;
    };
    if (verb == "open") {
        std::optional<int> slot = engine::NumberText::ParseInt(arg);
        if (!slot) {
            why = "level open needs a slot number";
            return false;
        }
        engine::PlayerPrefs::SetInt(SettingsKeys::currentSlotKey, *slot);
        OpenEditor();
        return true;
    }
    if (verb == "open-named") {
        if (!needArg(true))
            return false;
        engine::PlayerPrefs::SetString(SettingsKeys::predefinedNameKey, arg);
        // The name alone isn't enough; this flag goes with it and must be set before the editor
        // loads.
        SettingsKeys::importOnStart = true;
        OpenEditor();
        return true;
    }
    if (verb == "capture") {
        if (!needArg(true))
            return false;
        // Binary mode writes the text unchanged, with no line-end conversion. An existing file is
        // replaced.
        std::ofstream out(arg, std::ios::binary);
        out << StarterLevelText::Write(LevelStore::CaptureBoard());
        // One check covers both a file that didn't open and a write that failed.
        if (!out) {
            why = "cannot write " + arg;
            return false;
        }
        return true;
    }
    if (!needArg(false)) {
        return false;
    }
    if (verb == "install") {
        auto holder = engine::GameObject::Create("ScriptInstaller");
        // The holder stays inactive, the two install steps are called directly, and the holder is
        // then removed.
        holder->SetActive(false);
        holder->AddComponent<PredefinedLevelInstaller>()->InstallDefaults();
        holder->AddComponent<StartupLevelInstaller>()->InstallLevels();
        engine::Destroy(holder);
        return true;
    }
    if (verb == "template") {
        auto holder = engine::GameObject::Create("ScriptTemplate");
        auto loader = holder->AddComponent<TemplateWorldLoader>();
        // Start is called by hand because the holder is destroyed within this same command.
        loader->Start();
        loader->LoadTemplate();
        engine::Destroy(holder);
        return true;
    }
    auto store = Store(why);
    if (!store) {
        return false;
    }
    if (verb == "save") {
        store->Save();
        return true;
    }
    if (verb == "autosave") {
        // The routine runs on the store, so true means the autosave was started, not that it has
        // finished.
        store->StartCoroutine(store->AutosaveRoutine());
        return true;
    }
    why = "unknown level command '" + verb + "'";
    return false;
}

}  // namespace blockbox
