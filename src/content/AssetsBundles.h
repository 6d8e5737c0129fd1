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

struct VoskCoreMobileInfo;

enum class ETypeAssetBundle : std::int32_t { None = 0, Object = 1, Scene = 2, Data = 3 };
enum class ESubTypeAssetBundle : std::int32_t { None = 0, Prefab = 1, Music = 2, Sound = 3 };
enum class EDownloadAssetBundleMethod : std::int32_t {
    LoadFromMemoryAsync = 0,
    LoadFromFile = 1,
    LoadFromCacheOrDownload = 2,
    WebRequest = 3
};

struct VoskBundleInfo {
    std::string Name;
    std::string UrlDownload;
    ETypeAssetBundle Type = ETypeAssetBundle::Object;
    ESubTypeAssetBundle SubType = ESubTypeAssetBundle::None;
    int Version = 0;
    bool IsDownloadWhenStart = true;
};

struct BrevPlatformBundleInfo {
    std::string PlatformName;
    std::string UrlServer;
    bool Enable = true;
    std::vector<VoskBundleInfo> BundleInfos;
};

// The catalogue: the bundles of each platform.
struct VoskAssetBundleConfigInfo {
    std::vector<BrevPlatformBundleInfo> ListPlatformBundleInfo;
    bool EnableLogProgress = false;
    // The catalogue in a JSON text (members by these names), or nothing.
    static std::optional<VoskAssetBundleConfigInfo> Parse(const std::string& text);
};

// Downloads the running platform's bundles from a catalogue once the service bootstrap
// has loaded its record (VoskServices), through the versioned bundle cache, and keeps
// them by name: the start bundles first, then the rest in the background. The shipped
// game never starts the bootstrap, so this never runs there.
class AssetsBundles : public Singleton<AssetsBundles> {
public:
    struct VoskAssetBundleData {
        VoskBundleInfo bundleInfo;
        std::shared_ptr<tw::AssetBundle> bundle;
    };

    std::string _urlFileConfigBundle = "URL Config Asset Bundle";
    std::string _textConfigLocal;  // the built-in catalogue
    VoskAssetBundleConfigInfo _assetBundleConfigInfo;
    EDownloadAssetBundleMethod _downloadAssetBundleMethod = EDownloadAssetBundleMethod::LoadFromCacheOrDownload;
    std::optional<BrevPlatformBundleInfo> _infoPlatformBundle;
    std::string _platformName;
    bool _isDownloadingAsset = false;
    bool _isLoadAllAssetSuccess = false;
    std::map<std::string, VoskAssetBundleData> _dicAssetBundleData;

    static inline std::function<void()> OnDownloadConfigCompleted = [] {};
    static inline std::function<void()> OnDownloadAllAssetStart = [] {};
    static inline std::function<void(bool)> OnDownloadAllAssetCompleted = [](bool) {};
    static inline std::function<void(const std::string&)> OnDownloadAssetStart = [](const std::string&) {};
    static inline std::function<void(const std::string&, bool)> OnDownloadAssetCompleted = [](const std::string&,
                                                                                              bool) {};

    // What the bootstrap announces: takes its catalogue address, reads the catalogue
    // and starts the first pass.
    void OnLoadConfigCompleted(const VoskCoreMobileInfo& info, bool ok);
    // Every asset of the named loaded bundle, on a later frame; nothing is called for a
    // bundle that is not loaded.
    tw::Routine AsyncLoadAllAssets(std::string assetBundleName,
                                   std::function<void(const tw::AssetBundle::Assets&)> onComplete);
    // Every asset of every loaded bundle of that type, bundle by bundle in name order.
    tw::Routine AsyncLoadAllAssets(ETypeAssetBundle typeAsset,
                                   std::function<void(const std::vector<std::string>&)> onComplete);

    // The address of a bundle: its own when it starts with "http" or "file:", else the
    // server, the platform and the name joined as path segments.
    std::string AddressOf(const VoskBundleInfo& info) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    tw::Routine _LoadConfig();
    tw::Routine _FirstPass();
    tw::Routine _Pass(bool isWhenStart);
    tw::Routine _LoadBundle(VoskBundleInfo info, bool isWhenStart);
};
