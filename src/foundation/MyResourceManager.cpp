/*
 * Loads four kinds of asset by path, plus sprites grouped in atlases, and can keep them in one
 * table per kind. The public methods forward to templates, and _KindOf links a type to its table
 * and to the method names used in error messages. Synchronous calls ask tw::Resources directly;
 * asynchronous ones run as routines on MyCoroutiner, with _DoLoadAsync as the shared step that
 * waits for the request. Both sides use the same tables, so an asset cached by either is found by
 * the other. Failures are logged and not remembered, so a later call tries again.
 */
#include "foundation/MyResourceManager.h"

#include <sstream>

#include "foundation/MyCoroutiner.h"
#include "platform/Log.h"

namespace MyClasses {

// Explicit specialisations have to come before their first use below, or that use would
// instantiate the general template.
template <>
MyResourceManager::Kind<tw::Prefab> MyResourceManager::_KindOf<tw::Prefab>() {
    return {mDictPrefab, "LoadPrefab", "_DoLoadAsyncPrefab", "_DoLoadAsyncPrefabs"};
}
template <>
MyResourceManager::Kind<tw::Material> MyResourceManager::_KindOf<tw::Material>() {
    return {mDictMaterial, "LoadMaterial", "_DoLoadAsyncMaterial", "_DoLoadAsyncMaterials"};
}
template <>
MyResourceManager::Kind<tw::Texture> MyResourceManager::_KindOf<tw::Texture>() {
    return {mDictTexture, "LoadTexture", "_DoLoadAsyncTexture", "_DoLoadAsyncTextures"};
}
template <>
MyResourceManager::Kind<tw::Sprite> MyResourceManager::_KindOf<tw::Sprite>() {
    return {mDictSprite, "LoadSprite", "_DoLoadAsyncSprite", "_DoLoadAsyncSprites"};
}

// A missing "a/b" in LoadPrefab reads: [MyResourceManager] LoadPrefab(): Could not find file
// "a/b".
void MyResourceManager::_LogMissing(const char* operation, const char* text, const std::string& subject) {
    tw::Log::Error(std::string("[MyResourceManager] ") + operation + "(): " + text + "\"" + subject + "\".");
}

template <class T>
T* MyResourceManager::_Load(const std::string& path, bool isCache) {
    Kind<T> kind = _KindOf<T>();
    // A held asset is returned even when isCache is false; the flag only governs storing.
    if (auto it = kind.cache.find(path); it != kind.cache.end()) return it->second;
    T* asset = tw::Resources::Load<T>(path);
    if (!asset) {
        _LogMissing(kind.load, "Could not find file ", path);
        return nullptr;
    }
    if (isCache) kind.cache[path] = asset;
    return asset;
}

template <class T>
std::vector<T*> MyResourceManager::_LoadList(const Paths& paths, bool isCache) {
    std::vector<T*> out;
    out.reserve(paths.size());
    // Missing assets stay in the list as null, so result and path share an index: three paths with
    // the second missing give asset, null, asset.
    for (const std::string& path : paths) out.push_back(_Load<T>(path, isCache));
    return out;
}

// Does not look in the table itself; its callers have done so. `path` is by value because it is
// needed after the wait, and `out` points into the awaiting routine's frame, which stays alive
// meanwhile.
template <class T>
tw::Routine MyResourceManager::_DoLoadAsync(std::string path, bool isCache, const char* operation, T** out) {
    const std::shared_ptr<tw::ResourceRequest> request = tw::Resources::LoadAsync<T>(path);
    const tw::ResourceRequest* pending = request.get();  // kept alive by `request` in this frame
    co_await tw::WaitUntil([pending] { return pending->isDone; });
    // The cast gives null for a failed load and for an asset of another type alike.
    T* asset = dynamic_cast<T*>(request->asset);
    if (!asset) {
        _LogMissing(operation, "Could not find file ", path);
    } else if (isCache) {
        // This happens after the wait, so a load that was pending during an unload puts its asset
        // back in the table.
        _KindOf<T>().cache[path] = asset;
    }
    *out = asset;
}

template <class T>
tw::Routine MyResourceManager::_DoLoadAsyncOne(std::string path, OnLoad<T> onLoadComplete, bool isCache) {
    T* asset = nullptr;
    co_await _DoLoadAsync<T>(path, isCache, _KindOf<T>().loadAsync, &asset);
    // A failed load still calls back, with null, so the caller can tell that it has ended.
    if (onLoadComplete) onLoadComplete(asset);
}

template <class T>
void MyResourceManager::_LoadAsync(const std::string& path, OnLoad<T> onLoadComplete, bool isCache) {
    Kind<T> kind = _KindOf<T>();
    if (auto it = kind.cache.find(path); it != kind.cache.end()) {
        if (onLoadComplete) onLoadComplete(it->second);
        return;
    }
    MyCoroutiner::Start(_DoLoadAsyncOne<T>(path, std::move(onLoadComplete), isCache));
}

template <class T>
tw::Routine MyResourceManager::_DoLoadAsyncList(Paths paths, OnLoadList<T> onLoadComplete, bool isCache) {
    std::vector<T*> list;
    // Paths are loaded one after another, so a path listed twice comes from the table the second
    // time if caching is on. Unlike _LoadList, failures are left out: with the second of three
    // missing, the callback gets two assets.
    for (const std::string& path : paths) {
        Kind<T> kind = _KindOf<T>();
        if (auto it = kind.cache.find(path); it != kind.cache.end()) {
            list.push_back(it->second);
            continue;
        }
        T* asset = nullptr;
        co_await _DoLoadAsync<T>(path, isCache, kind.loadAsyncList, &asset);
        if (asset) list.push_back(asset);
    }
    if (onLoadComplete) onLoadComplete(list);
}

template <class T>
void MyResourceManager::_LoadAsyncList(const Paths& paths, OnLoadList<T> onLoadComplete, bool isCache) {
    // A routine runs to its first wait at once, so an all-cached list calls back before returning.
    MyCoroutiner::Start(_DoLoadAsyncList<T>(paths, std::move(onLoadComplete), isCache));
}

// These named methods instantiate the templates, whose bodies are visible only in this file.
tw::Prefab* MyResourceManager::LoadPrefab(const std::string& path, bool isCache) {
    return _Load<tw::Prefab>(path, isCache);
}
tw::Material* MyResourceManager::LoadMaterial(const std::string& path, bool isCache) {
    return _Load<tw::Material>(path, isCache);
}
tw::Texture* MyResourceManager::LoadTexture(const std::string& path, bool isCache) {
    return _Load<tw::Texture>(path, isCache);
}
tw::Sprite* MyResourceManager::LoadSprite(const std::string& path, bool isCache) {
    return _Load<tw::Sprite>(path, isCache);
}

std::vector<tw::Prefab*> MyResourceManager::LoadPrefabs(const Paths& paths, bool isCache) {
    return _LoadList<tw::Prefab>(paths, isCache);
}
std::vector<tw::Material*> MyResourceManager::LoadMaterials(const Paths& paths, bool isCache) {
    return _LoadList<tw::Material>(paths, isCache);
}
std::vector<tw::Texture*> MyResourceManager::LoadTextures(const Paths& paths, bool isCache) {
    return _LoadList<tw::Texture>(paths, isCache);
}
std::vector<tw::Sprite*> MyResourceManager::LoadSprites(const Paths& paths, bool isCache) {
    return _LoadList<tw::Sprite>(paths, isCache);
}

void MyResourceManager::LoadAsyncPrefab(const std::string& path, OnLoad<tw::Prefab> onLoadComplete, bool isCache) {
    _LoadAsync<tw::Prefab>(path, std::move(onLoadComplete), isCache);
}
void MyResourceManager::LoadAsyncMaterial(const std::string& path, OnLoad<tw::Material> onLoadComplete, bool isCache) {
    _LoadAsync<tw::Material>(path, std::move(onLoadComplete), isCache);
}
void MyResourceManager::LoadAsyncTexture(const std::string& path, OnLoad<tw::Texture> onLoadComplete, bool isCache) {
    _LoadAsync<tw::Texture>(path, std::move(onLoadComplete), isCache);
}
void MyResourceManager::LoadAsyncSprite(const std::string& path, OnLoad<tw::Sprite> onLoadComplete, bool isCache) {
    _LoadAsync<tw::Sprite>(path, std::move(onLoadComplete), isCache);
}

void MyResourceManager::LoadAsyncPrefabs(const Paths& paths, OnLoadList<tw::Prefab> onLoadComplete, bool isCache) {
    _LoadAsyncList<tw::Prefab>(paths, std::move(onLoadComplete), isCache);
}
void MyResourceManager::LoadAsyncMaterials(const Paths& paths, OnLoadList<tw::Material> onLoadComplete, bool isCache) {
    _LoadAsyncList<tw::Material>(paths, std::move(onLoadComplete), isCache);
}
void MyResourceManager::LoadAsyncTextures(const Paths& paths, OnLoadList<tw::Texture> onLoadComplete, bool isCache) {
    _LoadAsyncList<tw::Texture>(paths, std::move(onLoadComplete), isCache);
}
void MyResourceManager::LoadAsyncSprites(const Paths& paths, OnLoadList<tw::Sprite> onLoadComplete, bool isCache) {
    _LoadAsyncList<tw::Sprite>(paths, std::move(onLoadComplete), isCache);
}

// The sheet is a text asset with one sprite path per line. Lines that load no sprite are dropped
// without a message, and `sheetFound` lets a caller tell a missing sheet from one that gave no
// sprites.
std::vector<tw::Sprite*> MyResourceManager::_SheetSprites(const std::string& path, bool* sheetFound) {
    std::vector<tw::Sprite*> sprites;
    const tw::TextAsset* sheet = tw::Resources::Load<tw::TextAsset>(path);
    *sheetFound = sheet != nullptr;
    if (!sheet) return sprites;
    std::istringstream lines(sheet->text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the line feed only, so a sheet with Windows line ends would leave a
        // carriage return in the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (tw::Sprite* sprite = tw::Resources::Load<tw::Sprite>(line)) {
            // "ui/icons/coin" names the sprite "coin"; without a slash, npos + 1 wraps to 0 and
            // the whole line is the name.
            if (sprite->name.empty()) sprite->name = line.substr(line.find_last_of('/') + 1);
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

void MyResourceManager::LoadAtlas(const std::string& path) {
    if (mDictAtlas.contains(path)) return;
    bool found = false;
    std::vector<tw::Sprite*> sprites = _SheetSprites(path, &found);
    if (!found) {
        _LogMissing("LoadAtlas", "Could not find file ", path);
        return;
    }
    // The entry is made even when no sprite loaded, so the sheet is not read again. Of two sprites
    // with one name the later wins.
    auto& table = mDictAtlas[path];
    for (tw::Sprite* sprite : sprites) table[sprite->name] = sprite;
}

tw::Sprite* MyResourceManager::LoadSpriteFromAtlas(const std::string& atlasPath, const std::string& spriteName,
                                                   bool isCache) {
    // An atlas already held is used even when isCache is false.
    if (mDictAtlas.contains(atlasPath) || isCache) {
        LoadAtlas(atlasPath);
        auto sheet = mDictAtlas.find(atlasPath);
        // LoadAtlas has already logged the missing file.
        if (sheet == mDictAtlas.end()) return nullptr;
        if (auto it = sheet->second.find(spriteName); it != sheet->second.end()) return it->second;
        _LogMissing("LoadSpriteFromAtlas", "Could not find sprite ", spriteName);
        return nullptr;
    }
    bool found = false;
    std::vector<tw::Sprite*> sprites = _SheetSprites(atlasPath, &found);
    for (tw::Sprite* sprite : sprites)
        if (sprite->name == spriteName) return sprite;
    if (sprites.empty())
        _LogMissing("LoadSpriteFromAtlas", "Could not find atlas ", atlasPath);
    else
        _LogMissing("LoadSpriteFromAtlas", "Could not find sprite ", spriteName);
    return nullptr;
}

// These go through LoadMaterial, so a missing file gives null and a logged error.
tw::Material* MyResourceManager::GetMaterialAlphaMask() { return LoadMaterial("Materials/MyAlphaMask"); }
tw::Material* MyResourceManager::GetMaterialDarkening() { return LoadMaterial("Materials/MyDarkening"); }
tw::Material* MyResourceManager::GetMaterialGrayscale() { return LoadMaterial("Materials/MyGrayscale"); }
tw::Material* MyResourceManager::GetMaterialBlur() { return LoadMaterial("Materials/MyBlur"); }

// Emptying a table drops the pointers without deleting the assets; the next request asks
// tw::Resources again.
void MyResourceManager::UnloadPrefabs() { mDictPrefab.clear(); }
void MyResourceManager::UnloadMaterials() { mDictMaterial.clear(); }
void MyResourceManager::UnloadTextures() { mDictTexture.clear(); }
void MyResourceManager::UnloadAllAtlases() { mDictAtlas.clear(); }
void MyResourceManager::UnloadAtlas(const std::string& path) { mDictAtlas.erase(path); }
void MyResourceManager::UnloadAll() {
    UnloadPrefabs();
    UnloadMaterials();
    UnloadTextures();
    mDictSprite.clear();
    UnloadAllAtlases();
}

}  // namespace MyClasses
