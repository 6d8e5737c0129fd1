/*
 * Loads assets by path and shares them through maps that belong to the current game session. The
 * typed public methods are thin fronts for a few templates, and KindOf gives those the map and
 * error names for their asset type. Blocking loads go through LoadAndKeep; asynchronous misses run
 * as routines on RoutineHost and reach DoLoadAsync, which waits for the store and fills the map.
 * Atlases go another way: SheetSprites reads the sheet and LoadAtlas turns it into a table by
 * sprite name.
 */
#include "foundation/ResourceCache.h"

#include <sstream>

#include "foundation/RoutineHost.h"
#include "platform/Log.h"

namespace Toolkit {

// The specializations stand ahead of the templates that call them, because a specialization has to
// be declared before its first use. `cache` refers into the current session, so fetch a Kind
// afresh rather than keep it across a wait.
template <>
ResourceCache::Kind<tw::Prefab> ResourceCache::KindOf<tw::Prefab>() {
    return {Session().prefabs, "LoadPrefab", "_DoLoadAsyncPrefab", "_DoLoadAsyncPrefabs"};
}
template <>
ResourceCache::Kind<tw::Material> ResourceCache::KindOf<tw::Material>() {
    return {Session().materials, "LoadMaterial", "_DoLoadAsyncMaterial", "_DoLoadAsyncMaterials"};
}
template <>
ResourceCache::Kind<tw::Texture> ResourceCache::KindOf<tw::Texture>() {
    return {Session().textures, "LoadTexture", "_DoLoadAsyncTexture", "_DoLoadAsyncTextures"};
}
template <>
ResourceCache::Kind<tw::Sprite> ResourceCache::KindOf<tw::Sprite>() {
    return {Session().sprites, "LoadSprite", "_DoLoadAsyncSprite", "_DoLoadAsyncSprites"};
}

void ResourceCache::LogMissing(const char* operation, const char* text, const std::string& subject) {
    tw::Log::Error(std::string("[ResourceCache] ") + operation + "(): " + text + "\"" + subject + "\".");
}

// A kept asset is returned even when isCache is false; the flag only decides whether a fresh load
// is stored. A failure leaves no entry, so the next call asks the store again.
template <class T>
T* ResourceCache::LoadAndKeep(const std::string& path, bool isCache) {
    Kind<T> kind = KindOf<T>();
    if (auto it = kind.cache.find(path); it != kind.cache.end()) return it->second;
    T* asset = tw::Resources::Load<T>(path);
    if (!asset) {
        LogMissing(kind.load, "Could not find file ", path);
        return nullptr;
    }
    if (isCache) kind.cache[path] = asset;
    return asset;
}

// The result matches `paths` by position: a path that fails leaves a null in its place.
template <class T>
std::vector<T*> ResourceCache::LoadList(const Paths& paths, bool isCache) {
    std::vector<T*> out;
    out.reserve(paths.size());
    for (const std::string& path : paths) out.push_back(LoadAndKeep<T>(path, isCache));
    return out;
}

// The path is taken by value because the coroutine can outlive the caller's string. `out` points
// into the awaiting coroutine, whose frame stays alive while it is suspended here.
template <class T>
tw::Routine ResourceCache::DoLoadAsync(std::string path, bool isCache, const char* operation, T** out) {
    const std::shared_ptr<tw::ResourceRequest> request = tw::Resources::LoadAsync<T>(path);
    const tw::ResourceRequest* pending = request.get();  // kept alive by `request` in this frame
    co_await tw::WaitUntil([pending] { return pending->isDone; });
    // The cast yields null both for a request without an asset and for an asset of another type,
    // so the two are reported alike.
    T* asset = dynamic_cast<T*>(request->asset);
    if (!asset) {
        LogMissing(operation, "Could not find file ", path);
    } else if (isCache) {
        // KindOf is called after the wait, so the asset goes into the session that is current now,
        // not the one in which the request began.
        KindOf<T>().cache[path] = asset;
    }
    *out = asset;
}

template <class T>
tw::Routine ResourceCache::DoLoadAsyncOne(std::string path, OnLoad<T> onLoadComplete, bool isCache) {
    T* asset = nullptr;
    co_await DoLoadAsync<T>(path, isCache, KindOf<T>().loadAsync, &asset);
    // The callback runs on failure too, with null.
    if (onLoadComplete) onLoadComplete(asset);
}

// A hit calls back before this returns, while a miss may call back later, so callers must be ready
// for either order. Two misses on one path, before the first has finished, each make their own
// request.
template <class T>
void ResourceCache::LoadAsyncCached(const std::string& path, OnLoad<T> onLoadComplete, bool isCache) {
    Kind<T> kind = KindOf<T>();
    if (auto it = kind.cache.find(path); it != kind.cache.end()) {
        if (onLoadComplete) onLoadComplete(it->second);
        return;
    }
    RoutineHost::Start(DoLoadAsyncOne<T>(path, std::move(onLoadComplete), isCache));
}

// Loads one path at a time, which keeps the order. Paths that fail are left out: three paths with
// the second missing give a list of two, so positions need not line up with `paths`.
template <class T>
tw::Routine ResourceCache::DoLoadAsyncList(Paths paths, OnLoadList<T> onLoadComplete, bool isCache) {
    std::vector<T*> list;
    for (const std::string& path : paths) {
        // Fetched anew for each path, because the session or its map may have changed during the
        // last wait. With isCache set, a path listed twice is found in the map the second time.
        Kind<T> kind = KindOf<T>();
        if (auto it = kind.cache.find(path); it != kind.cache.end()) {
            list.push_back(it->second);
            continue;
        }
        T* asset = nullptr;
        co_await DoLoadAsync<T>(path, isCache, kind.loadAsyncList, &asset);
        if (asset) list.push_back(asset);
    }
    if (onLoadComplete) onLoadComplete(list);
}

template <class T>
void ResourceCache::LoadAsyncList(const Paths& paths, OnLoadList<T> onLoadComplete, bool isCache) {
    // A routine runs to its first wait at once, so an all-cached list calls back before returning.
    RoutineHost::Start(DoLoadAsyncList<T>(paths, std::move(onLoadComplete), isCache));
}

tw::Prefab* ResourceCache::LoadPrefab(const std::string& path, bool isCache) {
    return LoadAndKeep<tw::Prefab>(path, isCache);
}
tw::Material* ResourceCache::LoadMaterial(const std::string& path, bool isCache) {
    return LoadAndKeep<tw::Material>(path, isCache);
}
tw::Texture* ResourceCache::LoadTexture(const std::string& path, bool isCache) {
    return LoadAndKeep<tw::Texture>(path, isCache);
}
tw::Sprite* ResourceCache::LoadSprite(const std::string& path, bool isCache) {
    return LoadAndKeep<tw::Sprite>(path, isCache);
}

std::vector<tw::Prefab*> ResourceCache::LoadPrefabs(const Paths& paths, bool isCache) {
    return LoadList<tw::Prefab>(paths, isCache);
}
std::vector<tw::Material*> ResourceCache::LoadMaterials(const Paths& paths, bool isCache) {
    return LoadList<tw::Material>(paths, isCache);
}
std::vector<tw::Texture*> ResourceCache::LoadTextures(const Paths& paths, bool isCache) {
    return LoadList<tw::Texture>(paths, isCache);
}
std::vector<tw::Sprite*> ResourceCache::LoadSprites(const Paths& paths, bool isCache) {
    return LoadList<tw::Sprite>(paths, isCache);
}

void ResourceCache::LoadAsyncPrefab(const std::string& path, OnLoad<tw::Prefab> onLoadComplete, bool isCache) {
    LoadAsyncCached<tw::Prefab>(path, std::move(onLoadComplete), isCache);
}
void ResourceCache::LoadAsyncMaterial(const std::string& path, OnLoad<tw::Material> onLoadComplete, bool isCache) {
    LoadAsyncCached<tw::Material>(path, std::move(onLoadComplete), isCache);
}
void ResourceCache::LoadAsyncTexture(const std::string& path, OnLoad<tw::Texture> onLoadComplete, bool isCache) {
    LoadAsyncCached<tw::Texture>(path, std::move(onLoadComplete), isCache);
}
void ResourceCache::LoadAsyncSprite(const std::string& path, OnLoad<tw::Sprite> onLoadComplete, bool isCache) {
    LoadAsyncCached<tw::Sprite>(path, std::move(onLoadComplete), isCache);
}

void ResourceCache::LoadAsyncPrefabs(const Paths& paths, OnLoadList<tw::Prefab> onLoadComplete, bool isCache) {
    LoadAsyncList<tw::Prefab>(paths, std::move(onLoadComplete), isCache);
}
void ResourceCache::LoadAsyncMaterials(const Paths& paths, OnLoadList<tw::Material> onLoadComplete, bool isCache) {
    LoadAsyncList<tw::Material>(paths, std::move(onLoadComplete), isCache);
}
void ResourceCache::LoadAsyncTextures(const Paths& paths, OnLoadList<tw::Texture> onLoadComplete, bool isCache) {
    LoadAsyncList<tw::Texture>(paths, std::move(onLoadComplete), isCache);
}
void ResourceCache::LoadAsyncSprites(const Paths& paths, OnLoadList<tw::Sprite> onLoadComplete, bool isCache) {
    LoadAsyncList<tw::Sprite>(paths, std::move(onLoadComplete), isCache);
}

std::vector<tw::Sprite*> ResourceCache::SheetSprites(const std::string& path, bool* sheetFound) {
    std::vector<tw::Sprite*> sprites;
    const tw::TextAsset* sheet = tw::Resources::Load<tw::TextAsset>(path);
    *sheetFound = sheet != nullptr;
    if (!sheet) return sprites;
    std::istringstream lines(sheet->text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the newline only, so a sheet with Windows line ends leaves a carriage
        // return that would spoil the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (tw::Sprite* sprite = tw::Resources::Load<tw::Sprite>(line)) {
            // "ui/icons/coin" gives "coin". Without a slash, npos + 1 wraps to 0 and the whole
            // line is used.
            if (sprite->name.empty()) sprite->name = line.substr(line.find_last_of('/') + 1);
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

void ResourceCache::LoadAtlas(const std::string& path) {
    if (Session().atlases.contains(path)) return;
    bool found = false;
    std::vector<tw::Sprite*> sprites = SheetSprites(path, &found);
    if (!found) {
        LogMissing("LoadAtlas", "Could not find file ", path);
        return;
    }
    // The entry is made only once the sheet was found, so a missing one is tried again next time.
    // In the table, a later sprite replaces an earlier one of the same name.
    auto& table = Session().atlases[path];
    for (tw::Sprite* sprite : sprites) table[sprite->name] = sprite;
}

tw::Sprite* ResourceCache::LoadSpriteFromAtlas(const std::string& atlasPath, const std::string& spriteName,
                                               bool isCache) {
    // A sheet already held is used whatever isCache says.
    if (Session().atlases.contains(atlasPath) || isCache) {
        LoadAtlas(atlasPath);
        auto sheet = Session().atlases.find(atlasPath);
        // LoadAtlas has already logged the missing sheet, so null is returned without a second
        // message.
        if (sheet == Session().atlases.end()) return nullptr;
        if (auto it = sheet->second.find(spriteName); it != sheet->second.end()) return it->second;
        LogMissing("LoadSpriteFromAtlas", "Could not find sprite ", spriteName);
        return nullptr;
    }
    // Without caching, the sheet is read again on each such call and the first sprite with the
    // name is taken.
    bool found = false;
    std::vector<tw::Sprite*> sprites = SheetSprites(atlasPath, &found);
    for (tw::Sprite* sprite : sprites)
        if (sprite->name == spriteName) return sprite;
    if (sprites.empty())
        LogMissing("LoadSpriteFromAtlas", "Could not find atlas ", atlasPath);
    else
        LogMissing("LoadSpriteFromAtlas", "Could not find sprite ", spriteName);
    return nullptr;
}

// These use the default isCache, so once loaded they come from the map until the materials are
// unloaded.
tw::Material* ResourceCache::GetMaterialAlphaMask() { return LoadMaterial("Materials/MyAlphaMask"); }
tw::Material* ResourceCache::GetMaterialDarkening() { return LoadMaterial("Materials/MyDarkening"); }
tw::Material* ResourceCache::GetMaterialGrayscale() { return LoadMaterial("Materials/MyGrayscale"); }
tw::Material* ResourceCache::GetMaterialBlur() { return LoadMaterial("Materials/MyBlur"); }

// The maps hold plain pointers, so clearing one deletes no asset; the next load just asks the
// store again.
void ResourceCache::UnloadPrefabs() { Session().prefabs.clear(); }
void ResourceCache::UnloadMaterials() { Session().materials.clear(); }
void ResourceCache::UnloadTextures() { Session().textures.clear(); }
void ResourceCache::UnloadAllAtlases() { Session().atlases.clear(); }
void ResourceCache::UnloadAtlas(const std::string& path) { Session().atlases.erase(path); }
void ResourceCache::UnloadAll() {
    UnloadPrefabs();
    UnloadMaterials();
    UnloadTextures();
    // Sprites have no unload method of their own, so this is the one place where their map is
    // emptied.
    Session().sprites.clear();
    UnloadAllAtlases();
}

}  // namespace Toolkit
