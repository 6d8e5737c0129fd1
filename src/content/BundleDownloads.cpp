/*
 * Reads a JSON catalogue of asset bundles, picks the entry named after the running platform and
 * loads its bundles one after another. Start hooks into the service bootstrap, whose answer leads
 * through LoadConfig and FirstPass to two runs of Pass: the bundles flagged for start, then the
 * others. LoadBundle stores what it gets in dicAssetBundleData, which both AsyncLoadAllAssets
 * routines read. The passes share isDownloadingAsset and isLoadAllAssetSuccess, so a result has to
 * be read before the next pass resets it.
 */
#include "content/BundleDownloads.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

#include "foundation/JsonMember.h"

#include "platform/Log.h"
#include "services/ServiceBootstrap.h"
#include "services/ServiceHelpers.h"

// Text that does not give a JSON object yields nothing, while an object without a usable platform
// list yields an empty catalogue. LoadConfig treats them differently: nothing keeps the catalogue
// it had, an empty one replaces it.
std::optional<BundleCatalogue> BundleCatalogue::Parse(const std::string& text) {
    const nlohmann::json document = tw::ParseBoundedJson(text);
    if (!document.is_object()) return std::nullopt;
    BundleCatalogue config;
    Toolkit::TakeJsonMember(document, "EnableLogProgress", config.enableLogProgress);
    if (!document.contains("ListPlatformBundleInfo") || !document["ListPlatformBundleInfo"].is_array()) return config;
    for (const nlohmann::json& entry : document["ListPlatformBundleInfo"]) {
        PlatformBundleInfo platform;
        Toolkit::TakeJsonMember(entry, "PlatformName", platform.platformName);
        Toolkit::TakeJsonMember(entry, "UrlServer", platform.urlServer);
        Toolkit::TakeJsonMember(entry, "Enable", platform.enable);
        if (entry.is_object() && entry.contains("BundleInfos") && entry["BundleInfos"].is_array())
            for (const nlohmann::json& item : entry["BundleInfos"]) {
                BundleInfo info;
                Toolkit::TakeJsonMember(item, "Name", info.name);
                Toolkit::TakeJsonMember(item, "UrlDownload", info.urlDownload);
                Toolkit::TakeJsonMember(item, "Type", info.type);
                Toolkit::TakeJsonMember(item, "SubType", info.subType);
                Toolkit::TakeJsonMember(item, "Version", info.version);
                Toolkit::TakeJsonMember(item, "IsDownloadWhenStart", info.isDownloadWhenStart);
                platform.bundleInfos.push_back(std::move(info));
            }
        config.listPlatformBundleInfo.push_back(std::move(platform));
    }
    return config;
}

void BundleDownloads::Start() {
    platformName = ServiceHelpers::GetPlatformName();
    // The callback tests its Ref, so a bootstrap that answers after this object has gone does
    // nothing.
    ServiceBootstrap::OnLoadConfigCompleted() = [self = tw::Ref<BundleDownloads>(this)](const CoreConfig& info,
                                                                                        bool ok) {
        if (self) self->OnLoadConfigCompleted(info, ok);
    };
}

void BundleDownloads::OnDestroy() {
    // A lambda that does nothing, not an empty std::function: calling the latter would throw
    // std::bad_function_call.
    ServiceBootstrap::OnLoadConfigCompleted() = [](const CoreConfig&, bool) {};
    Singleton<BundleDownloads>::OnDestroy();
}

// The success flag is ignored: the catalogue is read even after a failed bootstrap, from the
// address already held when the record brings none.
void BundleDownloads::OnLoadConfigCompleted(const CoreConfig& info, bool) {
    if (!info.configAppInfo.urlAssetBundle.empty()) urlFileConfigBundle = info.configAppInfo.urlAssetBundle;
    StartRoutine(LoadConfig());
}

tw::Routine BundleDownloads::LoadConfig() {
    std::string text;
    co_await ServiceHelpers::AsyncGetDataFromUrl(urlFileConfigBundle, textConfigLocal,
                                                 [&text](const std::string& fetched) { text = fetched; });
    if (auto config = text.empty() ? std::nullopt : BundleCatalogue::Parse(text))
        assetBundleConfigInfo = std::move(*config);
    // The first entry with exactly this platform name wins; later duplicates are not looked at.
    for (const PlatformBundleInfo& platform : assetBundleConfigInfo.listPlatformBundleInfo)
        if (platform.platformName == platformName) {
            infoPlatformBundle = platform;
            break;
        }
    // Told whether or not a catalogue arrived. Without a platform entry the overall failure is
    // told here too, because no pass will run to tell it.
    Announced().onDownloadConfigCompleted();
    if (!infoPlatformBundle) {
        Announced().onDownloadAllAssetCompleted(false);
        co_return;
    }
    co_await FirstPass();
}

tw::Routine BundleDownloads::FirstPass() {
    tw::Log::Info("[BundleDownloads] platform \"" + platformName + "\"");
    while (isDownloadingAsset) co_await tw::NextFrame{};
    co_await Pass(true);
    // The log and the announcement cover the start bundles alone and come before Pass(false),
    // which resets isLoadAllAssetSuccess. The background pass gets no overall completion call.
    tw::Log::Info(std::string("[BundleDownloads] start bundles ") + (isLoadAllAssetSuccess ? "loaded" : "failed"));
    Announced().onDownloadAllAssetCompleted(isLoadAllAssetSuccess);
    co_await tw::NextFrame{};
    co_await Pass(false);
}

// A missing or disabled platform ends as a failure, since the flag is raised only inside the
// branch. An enabled one with no bundles, or with another download method, ends as a success with
// nothing loaded.
tw::Routine BundleDownloads::Pass(bool isWhenStart) {
    isDownloadingAsset = true;
    isLoadAllAssetSuccess = false;
    if (infoPlatformBundle && infoPlatformBundle->enable) {
        isLoadAllAssetSuccess = true;
        Announced().onDownloadAllAssetStart();
        if (downloadAssetBundleMethod == EDownloadAssetBundleMethod::LoadFromCacheOrDownload)
            for (const BundleInfo& info : infoPlatformBundle->bundleInfos) {
                co_await LoadBundle(info, isWhenStart);
                // The pause follows skipped bundles too: in the background pass 8 entries take at
                // least 8 * 0.25 = 2 seconds, whatever their flags.
                if (isWhenStart)
                    co_await tw::NextFrame{};
                else
                    co_await tw::WaitForSeconds(0.25f);
            }
    }
    isDownloadingAsset = false;
}

std::string BundleDownloads::AddressOf(const BundleInfo& info) const {
    if (info.urlDownload.starts_with("http") || info.urlDownload.starts_with("file:")) return info.urlDownload;
    if (!infoPlatformBundle || infoPlatformBundle->urlServer.empty()) return "";
    // Trailing slashes are dropped so that the join adds exactly one: server "S//", platform "P"
    // and bundle "N" give "S/P/N".
    std::string server = infoPlatformBundle->urlServer;
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + "/" + platformName + "/" + info.name;
}

tw::Routine BundleDownloads::LoadBundle(BundleInfo info, bool isWhenStart) {
    // A bundle already held, or belonging to the other pass, is passed over silently and does not
    // lower the success flag.
    if (dicAssetBundleData.contains(info.name) || info.isDownloadWhenStart != isWhenStart) co_return;
    const std::string address = AddressOf(info);
    bool ok = false;
    if (!address.empty()) {
        Announced().onDownloadAssetStart(info.name);
        co_await tw::BundleCache::Load(address, info.name, info.version,
                                       [&](std::shared_ptr<tw::AssetBundle> bundle, const std::string& error) {
                                           if (bundle) {
                                               dicAssetBundleData[info.name] = {info, std::move(bundle)};
                                               ok = true;
                                           } else {
                                               tw::Log::Warning("[BundleDownloads] " + info.name + ": " + error);
                                           }
                                       });
    }
    // `ok` is also false when AddressOf gave no address; such a bundle is announced as completed
    // with a failure, without a start announcement before it.
    if (!ok) isLoadAllAssetSuccess = false;
    tw::Log::Info("[BundleDownloads] " + info.name + (ok ? " loaded" : " failed"));
    Announced().onDownloadAssetCompleted(info.name, ok);
}

tw::Routine BundleDownloads::AsyncLoadAllAssets(std::string assetBundleName,
                                                std::function<void(const tw::AssetBundle::Assets&)> onComplete) {
    co_await tw::NextFrame{};
    const auto found = dicAssetBundleData.find(assetBundleName);
    if (found == dicAssetBundleData.end()) co_return;
    onComplete(found->second.bundle->LoadAllAssets());
}

tw::Routine BundleDownloads::AsyncLoadAllAssets(ETypeAssetBundle typeAsset,
                                                std::function<void(const std::vector<std::string>&)> onComplete) {
    co_await tw::NextFrame{};
    std::vector<std::string> assets;
    for (const auto& [name, data] : dicAssetBundleData)
        if (data.bundleInfo.type == typeAsset)
            for (const auto& [asset, text] : data.bundle->LoadAllAssets()) assets.push_back(text);
    // Called even when no bundle matched, then with an empty list, unlike the overload by name.
    // Only the contents are passed on, not the asset names.
    onComplete(assets);
}
