#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/AssetBundle.h"
#include "platform/Routine.h"

struct CoreConfig;

enum class ETypeAssetBundle : std::int32_t { None = 0, Object = 1, Scene = 2, Data = 3 };
enum class ESubTypeAssetBundle : std::int32_t { None = 0, Prefab = 1, Music = 2, Sound = 3 };
enum class EDownloadAssetBundleMethod : std::int32_t {
    LoadFromMemoryAsync = 0,
    LoadFromFile = 1,
    LoadFromCacheOrDownload = 2,
    WebRequest = 3
};

struct BundleInfo {
    std::string name;
    std::string urlDownload;
    ETypeAssetBundle type = ETypeAssetBundle::Object;
    ESubTypeAssetBundle subType = ESubTypeAssetBundle::None;
    int version = 0;
    bool isDownloadWhenStart = true;
};

struct PlatformBundleInfo {
    std::string platformName;
    std::string urlServer;
    bool enable = true;
    std::vector<BundleInfo> bundleInfos;
};

// The catalogue: the bundles of each platform.
struct BundleCatalogue {
    std::vector<PlatformBundleInfo> listPlatformBundleInfo;
    bool enableLogProgress = false;
    // The catalogue in a JSON text (members by these names), or nothing.
    static std::optional<BundleCatalogue> Parse(const std::string& text);
};

// Downloads the running platform's bundles from a catalogue once the service bootstrap
// has loaded its record (ServiceBootstrap), through the versioned bundle cache, and keeps
// them by name: the start bundles first, then the rest in the background. The shipped
// game never starts the bootstrap, so this never runs there.
class BundleDownloads : public Singleton<BundleDownloads> {
public:
    struct HeldBundle {
        BundleInfo bundleInfo;
        std::shared_ptr<tw::AssetBundle> bundle;
    };

    std::string urlFileConfigBundle = "URL Config Asset Bundle";
    std::string textConfigLocal;  // the built-in catalogue
    BundleCatalogue assetBundleConfigInfo;
    EDownloadAssetBundleMethod downloadAssetBundleMethod = EDownloadAssetBundleMethod::LoadFromCacheOrDownload;
    std::optional<PlatformBundleInfo> infoPlatformBundle;
    std::string platformName;
    bool isDownloadingAsset = false;
    bool isLoadAllAssetSuccess = false;
    std::map<std::string, HeldBundle> dicAssetBundleData;

    // What the bundle passes announce in the game session (each does nothing until set).
    struct Announcements {
        std::function<void()> onDownloadConfigCompleted = [] {};
        std::function<void()> onDownloadAllAssetStart = [] {};
        std::function<void(bool)> onDownloadAllAssetCompleted = [](bool) {};
        std::function<void(const std::string&)> onDownloadAssetStart = [](const std::string&) {};
        std::function<void(const std::string&, bool)> onDownloadAssetCompleted = [](const std::string&, bool) {};
    };
    static Announcements& Announced() { return GameSession::Current().Part<Announcements>(); }

    // What the bootstrap announces: takes its catalogue address, reads the catalogue
    // and starts the first pass.
    void OnLoadConfigCompleted(const CoreConfig& info, bool ok);
    // Every asset of the named loaded bundle, on a later frame; nothing is called for a
    // bundle that is not loaded.
    tw::Routine AsyncLoadAllAssets(std::string assetBundleName,
                                   std::function<void(const tw::AssetBundle::Assets&)> onComplete);
    // Every asset of every loaded bundle of that type, bundle by bundle in name order.
    tw::Routine AsyncLoadAllAssets(ETypeAssetBundle typeAsset,
                                   std::function<void(const std::vector<std::string>&)> onComplete);

    // The address of a bundle: its own when it starts with "http" or "file:", else the
    // server, the platform and the name joined as path segments.
    std::string AddressOf(const BundleInfo& info) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    tw::Routine LoadConfig();
    tw::Routine FirstPass();
    tw::Routine Pass(bool isWhenStart);
    tw::Routine LoadBundle(BundleInfo info, bool isWhenStart);
};
