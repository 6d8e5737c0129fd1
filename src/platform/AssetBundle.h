#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Routine.h"

namespace tw {

// A pack of named text assets fetched at run time. The file is one JSON object:
//   {"format": "tumblewick-bundle", "assets": {"<name>": "<text>", ...}}
class AssetBundle {
public:
    static constexpr char kFormat[] = "tumblewick-bundle";
    using Assets = std::map<std::string, std::string, std::less<>>;

    // The bundle in `bytes`, or nothing with `problem` set.
    static std::shared_ptr<AssetBundle> FromBytes(std::string_view bytes, std::string& problem);

    const Assets& LoadAllAssets() const { return mAssets; }
    std::optional<std::string> LoadAsset(std::string_view name) const;
    // Drops the assets; what was taken from them stays with its taker.
    void Unload() { mAssets.clear(); }

private:
    Assets mAssets;
};

// Bundles kept in the data folder by identity and version: "bundles/<name>/<hash>.twb",
// the name with '/' and '\' made '_', the hash 128 bits of the version's decimal text.
class BundleCache {
public:
    using Done = std::function<void(std::shared_ptr<AssetBundle>, const std::string& error)>;
    // The largest bundle taken, in bytes.
    static constexpr std::int64_t kMaxBytes = 16 << 20;
    static std::string CacheName(const std::string& name);
    static std::string VersionHash(int version);
    // The cached copy of (name, version), else the bundle at `url` (http, https or
    // file://), kept in the cache once it reads. A routine run by the caller.
    static Routine Load(std::string url, std::string name, int version, Done done);
};

}  // namespace tw
