#pragma once
// Named assets by type: registered from code (procedural assets, prefabs) or loaded from
// files under assets/ by loaders that the engine's libraries install per file type.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Text shipped with the game (level lists, sheets, starter levels).
class TextAsset : public Object {
public:
    TextAsset(NewKey key, std::string assetName, std::string content);
    TextAsset(const TextAsset&) = delete;
    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

class Resources {
public:
    // A loader turns a file into an asset of its type; null when the file is not one.
    using Loader =
        std::function<Ref<Object>(const std::string& filePath, const std::string& assetPath)>;

    // `path` is like "Levels/Level1": no extension, '/' separated.
    static void Register(const std::string& path, const Ref<Object>& asset);
    static void Unregister(const std::string& path);
    static void AddLoader(const std::string& extension, Loader loader);
    // The folder holding the shipped files (assets/ beside the program or the source tree).
    static void SetAssetRoot(const std::string& folder);
    static const std::string& assetRoot();

    // The asset at `path` of type T; a wrong type counts as missing.
    template <class T>
    static Ref<T> Load(const std::string& path) {
        return LoadAny(path, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; })
            .template As<T>();
    }
    template <class T>
    static std::vector<Ref<T>> LoadAll(const std::string& folder) {
        std::vector<Ref<T>> result;
        for (auto& asset : LoadAllAny(
                 folder, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; })) {
            result.push_back(asset.template As<T>());
        }
        return result;
    }
    // Forgets file-loaded assets that nothing else holds; registered ones stay.
    static void UnloadUnusedAssets();
    static void Clear();

private:
    using TypeTest = bool (*)(const Object*);
    static Ref<Object> LoadAny(const std::string& path, TypeTest test);
    static std::vector<Ref<Object>> LoadAllAny(const std::string& folder, TypeTest test);
};

}  // namespace engine
