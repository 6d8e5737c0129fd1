#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/GameSession.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace Toolkit {

// Loads shipped assets from the engine's resource store by path and keeps each one
// in a per-kind cache keyed by that exact path (never evicted, failures never kept).
// A sprite sheet ("atlas") is a text asset listing one sprite path per line; it is
// read whole into a sprite-name table.
class ResourceCache {
public:
    template <class T>
    using OnLoad = std::function<void(T*)>;
    template <class T>
    using OnLoadList = std::function<void(const std::vector<T*>&)>;
    using Paths = std::vector<std::string>;

    static tw::Prefab* LoadPrefab(const std::string& path, bool isCache = true);
    static tw::Material* LoadMaterial(const std::string& path, bool isCache = true);
    static tw::Texture* LoadTexture(const std::string& path, bool isCache = true);
    static tw::Sprite* LoadSprite(const std::string& path, bool isCache = true);

    static std::vector<tw::Prefab*> LoadPrefabs(const Paths& paths, bool isCache = true);
    static std::vector<tw::Material*> LoadMaterials(const Paths& paths, bool isCache = true);
    static std::vector<tw::Texture*> LoadTextures(const Paths& paths, bool isCache = true);
    static std::vector<tw::Sprite*> LoadSprites(const Paths& paths, bool isCache = true);

    static void LoadAsyncPrefab(const std::string& path, OnLoad<tw::Prefab> onLoadComplete, bool isCache = true);
    static void LoadAsyncMaterial(const std::string& path, OnLoad<tw::Material> onLoadComplete, bool isCache = true);
    static void LoadAsyncTexture(const std::string& path, OnLoad<tw::Texture> onLoadComplete, bool isCache = true);
    static void LoadAsyncSprite(const std::string& path, OnLoad<tw::Sprite> onLoadComplete, bool isCache = true);

    static void LoadAsyncPrefabs(const Paths& paths, OnLoadList<tw::Prefab> onLoadComplete, bool isCache = true);
    static void LoadAsyncMaterials(const Paths& paths, OnLoadList<tw::Material> onLoadComplete, bool isCache = true);
    static void LoadAsyncTextures(const Paths& paths, OnLoadList<tw::Texture> onLoadComplete, bool isCache = true);
    static void LoadAsyncSprites(const Paths& paths, OnLoadList<tw::Sprite> onLoadComplete, bool isCache = true);

    static void LoadAtlas(const std::string& path);
    static tw::Sprite* LoadSpriteFromAtlas(const std::string& atlasPath, const std::string& spriteName,
                                           bool isCache = true);

    static tw::Material* GetMaterialAlphaMask();
    static tw::Material* GetMaterialDarkening();
    static tw::Material* GetMaterialGrayscale();
    static tw::Material* GetMaterialBlur();

    static void UnloadPrefabs();
    static void UnloadMaterials();
    static void UnloadTextures();
    static void UnloadAllAtlases();
    static void UnloadAtlas(const std::string& path);
    static void UnloadAll();

private:
    template <class T>
    using Cache = std::map<std::string, T*>;
    // The kind's cache and the operation names of its error lines.
    template <class T>
    struct Kind {
        Cache<T>& cache;
        const char* load;
        const char* loadAsync;
        const char* loadAsyncList;
    };
    template <class T>
    static Kind<T> KindOf();

    template <class T>
    static T* LoadAndKeep(const std::string& path, bool isCache);
    template <class T>
    static std::vector<T*> LoadList(const Paths& paths, bool isCache);
    template <class T>
    static void LoadAsyncCached(const std::string& path, OnLoad<T> onLoadComplete, bool isCache);
    template <class T>
    static void LoadAsyncList(const Paths& paths, OnLoadList<T> onLoadComplete, bool isCache);
    // Waits for one store request and hands over what it produced (null on failure).
    template <class T>
    static tw::Routine DoLoadAsync(std::string path, bool isCache, const char* operation, T** out);
    template <class T>
    static tw::Routine DoLoadAsyncOne(std::string path, OnLoad<T> onLoadComplete, bool isCache);
    template <class T>
    static tw::Routine DoLoadAsyncList(Paths paths, OnLoadList<T> onLoadComplete, bool isCache);
    // Every sprite the sheet at `path` lists, in order; empty when the sheet is missing.
    static std::vector<tw::Sprite*> SheetSprites(const std::string& path, bool* sheetFound);
    static void LogMissing(const char* operation, const char* text, const std::string& subject);

    // What the game session has kept, by path.
    struct Kept {
        Cache<tw::Prefab> prefabs;
        Cache<tw::Material> materials;
        Cache<tw::Texture> textures;
        Cache<tw::Sprite> sprites;
        std::map<std::string, std::map<std::string, tw::Sprite*>> atlases;
    };
    static Kept& Session() { return GameSession::Current().Part<Kept>(); }
};

}  // namespace Toolkit
