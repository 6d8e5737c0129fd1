#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace tw {

class GameObject;
class Transform;

// Something the resource store hands out. The store owns every asset it loaded.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// A text file of the shipped assets (tables, localisation).
class TextAsset : public Asset {
public:
    std::string text;
};

// A template object: builds a fresh copy of a stored object hierarchy.
class Prefab : public Asset {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    Factory factory;
};

// Makes a copy of a template under `parent` (a scene root when null). The copy's
// components come alive after the whole hierarchy has been built.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);

// A pending asynchronous load; done on a later frame.
class ResourceRequest {
public:
    bool isDone = false;
    Asset* asset = nullptr;
};

// The engine's resource store: assets by path without extension, relative to the
// asset folder (forward slashes). Templates come from registered factories; other
// kinds from loaders registered per type (text, images, materials, sounds).
class Resources {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const std::string& path)>;

    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAs(std::type_index(typeid(T)), path));
    }
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        return LoadAsyncAs(std::type_index(typeid(T)), path);
    }

    static Asset* LoadAs(std::type_index type, const std::string& path);
    static std::shared_ptr<ResourceRequest> LoadAsyncAs(std::type_index type, const std::string& path);
    // How many times a path has gone to the loaders rather than the store's cache.
    static int LoadCount(const std::string& path);

    static void RegisterLoader(std::type_index type, Loader loader);
    template <class T>
    static void RegisterLoader(Loader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(loader));
    }
    static void RegisterPrefab(const std::string& path, Prefab::Factory factory);
    static bool HasPrefab(const std::string& path);

    // The shipped asset folder: $TUMBLEWICK_ASSETS, else the build's source assets.
    static std::filesystem::path AssetRoot();
    static void SetAssetRoot(const std::filesystem::path& root);
    // The file for a path: the first of `extensions` that exists under the asset root.
    static std::optional<std::filesystem::path> FindFile(const std::string& path,
                                                         const std::vector<std::string>& extensions);
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    // Completes asynchronous loads requested before this frame (frame loop only).
    static void CompletePending();
    // Forgets every loaded asset (tests).
    static void UnloadAll();
};

}  // namespace tw
