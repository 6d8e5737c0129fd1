/*
 * Finds, loads and caches assets in one store created on first use. Load and the asynchronous path
 * both end in LoadAs, which looks in the cache, then asks a prefab factory table or the loader for
 * the type. Asynchronous requests only queue up until CompletePending runs them in order on the
 * calling thread. The store owns the assets, so the raw pointers it hands out last until UnloadAll
 * or, for a prefab, until its path is registered again.
 */
#include "platform/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/AssetFolder.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace tw {
namespace {
struct Store {
    std::map<std::type_index, Resources::Loader> loaders;
    std::map<std::string, Prefab::Factory> prefabs;
    // Keyed by type and path, so one path can hold an asset of each type.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> loaded;
    std::map<std::string, int> loadCounts;
    std::vector<std::pair<std::pair<std::type_index, std::string>, std::shared_ptr<ResourceRequest>>> pending;
    std::filesystem::path root;
};

// Building on first call lets other code register at any point in start-up. The text loader itself
// calls back into S(), which works because it is only stored here and runs later.
Store& S() {
    static Store store = [] {
        Store s;
        s.loaders[std::type_index(typeid(TextAsset))] = [](const std::string& path) -> std::unique_ptr<Asset> {
            // Order decides between files of the same name: with both a.csv and a.txt present, "a"
            // loads a.csv.
            auto file = Resources::FindFile(path, {".csv", ".txt", ".json", ".bytes"});
            if (!file) return nullptr;
            auto text = Resources::ReadFile(*file);
            if (!text) return nullptr;
            auto asset = std::make_unique<TextAsset>();
            asset->text = std::move(*text);
            return asset;
        };
        return s;
    }();
    return store;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab || !prefab->factory) return nullptr;
    // Must stay in scope across the factory call, so the whole hierarchy is built inside it.
    World::BuildScope scope;
    return prefab->factory(parent);
}

Asset* Resources::LoadAs(std::type_index type, const std::string& path) {
    Store& s = S();
    const auto key = std::make_pair(type, path);
    if (auto it = s.loaded.find(key); it != s.loaded.end()) return it->second.get();
    std::unique_ptr<Asset> asset;
    if (type == std::type_index(typeid(Prefab))) {
        auto factory = s.prefabs.find(path);
        if (factory == s.prefabs.end()) return nullptr;
        auto prefab = std::make_unique<Prefab>();
        prefab->factory = factory->second;
        asset = std::move(prefab);
    } else {
        auto loader = s.loaders.find(type);
        if (loader == s.loaders.end()) return nullptr;
        // Counted before the loader runs, so failed loads count too. Prefabs and cache hits do
        // not, and types sharing a path share a count.
        ++s.loadCounts[path];
        asset = loader->second(path);
    }
    // Failures are not cached; the next request for this path tries again.
    if (!asset) return nullptr;
    asset->name = BaseName(path);
    Asset* raw = asset.get();
    s.loaded[key] = std::move(asset);
    return raw;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsyncAs(std::type_index type, const std::string& path) {
    auto request = std::make_shared<ResourceRequest>();
    S().pending.push_back({{type, path}, request});
    return request;
}

void Resources::CompletePending() {
    Store& s = S();
    if (s.pending.empty()) return;
    // The list is taken out first because a loader may queue further requests; these wait for the
    // next call and cannot disturb the loop.
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (auto& [key, request] : pending) {
        request->asset = LoadAs(key.first, key.second);
        // Set even when loading failed, so a finished request may hold a null asset.
        request->isDone = true;
    }
}

int Resources::LoadCount(const std::string& path) {
    auto it = S().loadCounts.find(path);
    return it == S().loadCounts.end() ? 0 : it->second;
}

void Resources::RegisterLoader(std::type_index type, Loader loader) { S().loaders[type] = std::move(loader); }

void Resources::RegisterPrefab(const std::string& path, Prefab::Factory factory) {
    S().prefabs[path] = std::move(factory);
    // Drops the cached prefab, which holds a copy of the old factory; the next load picks up the
    // new one.
    S().loaded.erase({std::type_index(typeid(Prefab)), path});
}

bool Resources::HasPrefab(const std::string& path) { return S().prefabs.count(path) != 0; }

std::filesystem::path Resources::AssetRoot() {
    Store& s = S();
    if (s.root.empty()) {
        // Candidates() is evaluated even when Find() succeeds, so it must always return at least
        // one entry.
        s.root = AssetFolder::Find().value_or(AssetFolder::Candidates().front());
    }
    return s.root;
}

void Resources::SetAssetRoot(const std::filesystem::path& root) { S().root = root; }

std::optional<std::filesystem::path> Resources::FindFile(const std::string& path,
                                                         const std::vector<std::string>& extensions) {
    // Two dots in a row are refused anywhere, even within a name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    const std::filesystem::path base = AssetRoot() / path;
    for (const std::string& ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends rather than replaces: "v1.2" becomes "v1.2.csv", not "v1.csv".
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Loaders, prefab factories and the asset root stay registered. Requests still queued are dropped
// and never become done.
void Resources::UnloadAll() {
    S().loaded.clear();
    S().loadCounts.clear();
    S().pending.clear();
}

}  // namespace tw
