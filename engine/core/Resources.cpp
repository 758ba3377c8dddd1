/*
 * Finds assets by path without extension, first among the entries in memory and then on disk under
 * the asset root. A disk load reads the files that match the path together and caches them beside
 * registered assets in one multimap, so a path can hold several types and the caller's test picks
 * one. The fromFile flag tells the two kinds apart, which decides whether the disk is read and
 * what unloading drops.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {
namespace fs = std::filesystem;

TextAsset::TextAsset(std::string assetName, std::string content) : text_(std::move(content)) {
    name = std::move(assetName);
    // Must come before the first Ref is taken, because a Ref copies the shared flag when it
    // attaches.
    MarkShared();
}

namespace {

struct Entry {
    Ref<Object> asset;
    bool fromFile = false;
};

struct ResourceState {
    std::multimap<std::string, Entry> assets;
    std::map<std::string, Resources::Loader> loaders;
    std::string root;
};

ResourceState& State() {
    static ResourceState* state = new ResourceState();
    return *state;
}

// Two settings win over the search. For an executable /opt/game/bin/run the search tries
// /opt/game/bin/assets, /opt/game/assets and /opt/assets, but not /assets. The last resort is
// relative to the working directory.
std::string DefaultRoot() {
    if (std::string forced = Application::EnvironmentSetting("ASSETS_DIR"); !forced.empty()) {
        return forced;
    }
    if (std::string source = Application::EnvironmentSetting("SOURCE_DIR"); !source.empty()) {
        return source + "/assets";
    }
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (fs::path at = exe.parent_path(); !at.empty() && at != at.root_path();
             at = at.parent_path()) {
            if (fs::is_directory(at / "assets")) {
                return (at / "assets").string();
            }
        }
    }
    return "assets";
}

Ref<Object> LoadFile(const fs::path& file, const std::string& assetPath) {
    std::string extension = file.extension().string();
    ResourceState& state = State();
    // A registered loader wins, even for the text extensions below.
    auto loader = state.loaders.find(extension);
    if (loader != state.loaders.end()) {
        return loader->second(file.string(), assetPath);
    }
    static const char* textExtensions[] = {".txt", ".json", ".csv", ".bytes", ".xml", ".level"};
    for (const char* text : textExtensions) {
        if (extension == text) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            return Ref<Object>(New<TextAsset>(file.stem().string(), content.str()));
        }
    }
    // An unknown extension is not an error; the caller passes over the file.
    return {};
}

// Every file under the root whose path without extension is `path`, and the asset of it.
std::vector<Ref<Object>> LoadFromFiles(const std::string& path) {
    std::vector<Ref<Object>> found;
    fs::path folder = fs::path(Resources::assetRoot()) / fs::path(path).parent_path();
    std::string stem = fs::path(path).filename().string();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return found;
    }
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().stem().string() == stem) {
            // Caught per file, so one that fails to load does not hide others with the same stem.
            try {
                if (Ref<Object> asset = LoadFile(entry.path(), path)) {
                    State().assets.emplace(path, Entry{asset, true});
                    found.push_back(asset);
                }
            } catch (const std::exception& e) {
                Debug::LogError("Resources: cannot load " + entry.path().string() + ": " +
                                e.what());
            }
        }
    }
    return found;
}

}  // namespace

// Adds beside existing entries instead of replacing them; on load, the oldest entry that passes
// the test wins.
void Resources::Register(const std::string& path, const Ref<Object>& asset) {
    if (!asset) {
        return;
    }
    State().assets.emplace(path, Entry{asset, false});
}

// Drops every entry of the path, file-loaded ones included, so a later load can read the disk
// again.
void Resources::Unregister(const std::string& path) {
    State().assets.erase(path);
}

// The extension needs its dot, as in .png, and its case must match the file's. A second loader for
// it replaces the first.
void Resources::AddLoader(const std::string& extension, Loader loader) {
    State().loaders[extension] = std::move(loader);
}

// Files cached from the old root stay until unloaded. An empty folder brings back the default
// search.
void Resources::SetAssetRoot(const std::string& folder) {
    State().root = folder;
}

const std::string& Resources::assetRoot() {
    if (State().root.empty()) {
        State().root = DefaultRoot();
    }
    return State().root;
}

Ref<Object> Resources::LoadAny(const std::string& path, TypeTest test) {
    ResourceState& state = State();
    auto range = state.assets.equal_range(path);
    bool seenFiles = false;
    for (auto it = range.first; it != range.second; ++it) {
        seenFiles = seenFiles || it->second.fromFile;
        if (it->second.asset && test(it->second.asset.get())) {
            return it->second.asset;
        }
    }
    // One cached file means the path was already read, so a failed test gives null without reading
    // again. A path that yielded no asset is searched on each call.
    if (!seenFiles) {
        for (auto& asset : LoadFromFiles(path)) {
            if (test(asset.get())) {
                return asset;
            }
        }
    }
    return {};
}

std::vector<Ref<Object>> Resources::LoadAllAny(const std::string& folder, TypeTest test) {
    std::vector<Ref<Object>> result;
    std::error_code error;
    fs::path dir = fs::path(assetRoot()) / folder;
    if (fs::is_directory(dir, error)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting makes the result repeatable.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string assetPath = (folder.empty() ? "" : folder + "/") + file.stem().string();
            if (Ref<Object> asset = LoadAny(assetPath, test)) {
                // hero.json and hero.png share the path hero, so both can lead to the same asset.
                if (std::find(result.begin(), result.end(), asset) == result.end()) {
                    result.push_back(asset);
                }
            }
        }
    }
    std::string prefix = folder.empty() ? "" : folder + "/";
    // Adds registered assets that sit directly in the folder: for ui, ui/icon counts but
    // ui/hud/icon does not, as another slash follows the prefix.
    for (auto& [path, entry] : State().assets) {
        if (!entry.fromFile && path.rfind(prefix, 0) == 0 &&
            path.find('/', prefix.size()) == std::string::npos && entry.asset &&
            test(entry.asset.get()) &&
            std::find(result.begin(), result.end(), entry.asset) == result.end()) {
            result.push_back(entry.asset);
        }
    }
    return result;
}

// Registered assets stay. A later load of a dropped path goes back to the file, even while someone
// still holds the earlier asset.
void Resources::UnloadUnusedAssets() {
    // File-loaded entries are cached here; dropping them lets unheld assets go.
    std::erase_if(State().assets, [](const auto& item) { return item.second.fromFile; });
}

// Registered assets go too; the loaders and the asset root stay.
void Resources::Clear() {
    State().assets.clear();
}

}  // namespace engine
