#include "content/BundleDownloads.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

#include "foundation/JsonMember.h"

#include "platform/Log.h"
#include "services/ServiceBootstrap.h"
#include "services/ServiceHelpers.h"

std::optional<BundleCatalogue> BundleCatalogue::Parse(const std::string& text) {
    const nlohmann::json document = tw::ParseBoundedJson(text);
    if (!document.is_object()) return std::nullopt;
    BundleCatalogue config;
    Toolkit::TakeJsonMember(document, "EnableLogProgress", config.EnableLogProgress);
    if (!document.contains("ListPlatformBundleInfo") || !document["ListPlatformBundleInfo"].is_array()) return config;
    for (const nlohmann::json& entry : document["ListPlatformBundleInfo"]) {
        PlatformBundleInfo platform;
        Toolkit::TakeJsonMember(entry, "PlatformName", platform.PlatformName);
        Toolkit::TakeJsonMember(entry, "UrlServer", platform.UrlServer);
        Toolkit::TakeJsonMember(entry, "Enable", platform.Enable);
        if (entry.is_object() && entry.contains("BundleInfos") && entry["BundleInfos"].is_array())
            for (const nlohmann::json& item : entry["BundleInfos"]) {
                BundleInfo info;
                Toolkit::TakeJsonMember(item, "Name", info.Name);
                Toolkit::TakeJsonMember(item, "UrlDownload", info.UrlDownload);
                Toolkit::TakeJsonMember(item, "Type", info.Type);
                Toolkit::TakeJsonMember(item, "SubType", info.SubType);
                Toolkit::TakeJsonMember(item, "Version", info.Version);
                Toolkit::TakeJsonMember(item, "IsDownloadWhenStart", info.IsDownloadWhenStart);
                platform.BundleInfos.push_back(std::move(info));
            }
        config.ListPlatformBundleInfo.push_back(std::move(platform));
    }
    return config;
}

void BundleDownloads::Start() {
    _platformName = ServiceHelpers::GetPlatformName();
    ServiceBootstrap::OnLoadConfigCompleted() = [self = tw::Ref<BundleDownloads>(this)](const CoreConfig& info,
                                                                                        bool ok) {
        if (self) self->OnLoadConfigCompleted(info, ok);
    };
}

void BundleDownloads::OnDestroy() {
    ServiceBootstrap::OnLoadConfigCompleted() = [](const CoreConfig&, bool) {};
    Singleton<BundleDownloads>::OnDestroy();
}

void BundleDownloads::OnLoadConfigCompleted(const CoreConfig& info, bool) {
    if (!info.ConfigAppInfo.UrlAssetBundle.empty()) _urlFileConfigBundle = info.ConfigAppInfo.UrlAssetBundle;
    StartRoutine(LoadConfig());
}

tw::Routine BundleDownloads::LoadConfig() {
    std::string text;
    co_await ServiceHelpers::AsyncGetDataFromUrl(_urlFileConfigBundle, _textConfigLocal,
                                                 [&text](const std::string& fetched) { text = fetched; });
    if (auto config = text.empty() ? std::nullopt : BundleCatalogue::Parse(text))
        _assetBundleConfigInfo = std::move(*config);
    for (const PlatformBundleInfo& platform : _assetBundleConfigInfo.ListPlatformBundleInfo)
        if (platform.PlatformName == _platformName) {
            _infoPlatformBundle = platform;
            break;
        }
    Announced().onDownloadConfigCompleted();
    if (!_infoPlatformBundle) {
        Announced().onDownloadAllAssetCompleted(false);
        co_return;
    }
    co_await FirstPass();
}

tw::Routine BundleDownloads::FirstPass() {
    tw::Log::Info("[BundleDownloads] platform \"" + _platformName + "\"");
    while (_isDownloadingAsset) co_await tw::NextFrame{};
    co_await Pass(true);
    tw::Log::Info(std::string("[BundleDownloads] start bundles ") + (_isLoadAllAssetSuccess ? "loaded" : "failed"));
    Announced().onDownloadAllAssetCompleted(_isLoadAllAssetSuccess);
    co_await tw::NextFrame{};
    co_await Pass(false);
}

tw::Routine BundleDownloads::Pass(bool isWhenStart) {
    _isDownloadingAsset = true;
    _isLoadAllAssetSuccess = false;
    if (_infoPlatformBundle && _infoPlatformBundle->Enable) {
        _isLoadAllAssetSuccess = true;
        Announced().onDownloadAllAssetStart();
        if (_downloadAssetBundleMethod == EDownloadAssetBundleMethod::LoadFromCacheOrDownload)
            for (const BundleInfo& info : _infoPlatformBundle->BundleInfos) {
                co_await LoadBundle(info, isWhenStart);
                if (isWhenStart)
                    co_await tw::NextFrame{};
                else
                    co_await tw::WaitForSeconds(0.25f);
            }
    }
    _isDownloadingAsset = false;
}

std::string BundleDownloads::AddressOf(const BundleInfo& info) const {
    if (info.UrlDownload.starts_with("http") || info.UrlDownload.starts_with("file:")) return info.UrlDownload;
    if (!_infoPlatformBundle || _infoPlatformBundle->UrlServer.empty()) return "";
    std::string server = _infoPlatformBundle->UrlServer;
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + "/" + _platformName + "/" + info.Name;
}

tw::Routine BundleDownloads::LoadBundle(BundleInfo info, bool isWhenStart) {
    if (_dicAssetBundleData.contains(info.Name) || info.IsDownloadWhenStart != isWhenStart) co_return;
    const std::string address = AddressOf(info);
    bool ok = false;
    if (!address.empty()) {
        Announced().onDownloadAssetStart(info.Name);
        co_await tw::BundleCache::Load(address, info.Name, info.Version,
                                       [&](std::shared_ptr<tw::AssetBundle> bundle, const std::string& error) {
                                           if (bundle) {
                                               _dicAssetBundleData[info.Name] = {info, std::move(bundle)};
                                               ok = true;
                                           } else {
                                               tw::Log::Warning("[BundleDownloads] " + info.Name + ": " + error);
                                           }
                                       });
    }
    if (!ok) _isLoadAllAssetSuccess = false;
    tw::Log::Info("[BundleDownloads] " + info.Name + (ok ? " loaded" : " failed"));
    Announced().onDownloadAssetCompleted(info.Name, ok);
}

tw::Routine BundleDownloads::AsyncLoadAllAssets(std::string assetBundleName,
                                                std::function<void(const tw::AssetBundle::Assets&)> onComplete) {
    co_await tw::NextFrame{};
    const auto found = _dicAssetBundleData.find(assetBundleName);
    if (found == _dicAssetBundleData.end()) co_return;
    onComplete(found->second.bundle->LoadAllAssets());
}

tw::Routine BundleDownloads::AsyncLoadAllAssets(ETypeAssetBundle typeAsset,
                                                std::function<void(const std::vector<std::string>&)> onComplete) {
    co_await tw::NextFrame{};
    std::vector<std::string> assets;
    for (const auto& [name, data] : _dicAssetBundleData)
        if (data.bundleInfo.Type == typeAsset)
            for (const auto& [asset, text] : data.bundle->LoadAllAssets()) assets.push_back(text);
    onComplete(assets);
}
