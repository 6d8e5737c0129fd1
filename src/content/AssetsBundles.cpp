/*
 * Fetches a bundle catalogue, picks the running platform's entry and loads its bundles one after
 * another into a map by name. The handler set in Start leads to _LoadConfig and then _FirstPass,
 * which runs _Pass once for the start bundles and once for the others. Both passes share the
 * downloading and success flags, and the static callbacks report progress. The AsyncLoadAllAssets
 * overloads read only what the map already holds.
 */
#include "content/AssetsBundles.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

#include "foundation/JsonMember.h"

#include "platform/Log.h"
#include "services/VoskConstants.h"
#include "services/VoskServices.h"

std::optional<VoskAssetBundleConfigInfo> VoskAssetBundleConfigInfo::Parse(const std::string& text) {
    const nlohmann::json document = tw::ParseBoundedJson(text);
    if (!document.is_object()) return std::nullopt;
    VoskAssetBundleConfigInfo config;
    MyClasses::TakeJsonMember(document, "EnableLogProgress", config.EnableLogProgress);
    // A missing list, or one that is not an array, still gives a valid catalogue with no
    // platforms; only a document that is not an object gives nothing.
    if (!document.contains("ListPlatformBundleInfo") || !document["ListPlatformBundleInfo"].is_array()) return config;
    for (const nlohmann::json& entry : document["ListPlatformBundleInfo"]) {
        BrevPlatformBundleInfo platform;
        MyClasses::TakeJsonMember(entry, "PlatformName", platform.PlatformName);
        MyClasses::TakeJsonMember(entry, "UrlServer", platform.UrlServer);
        MyClasses::TakeJsonMember(entry, "Enable", platform.Enable);
        if (entry.is_object() && entry.contains("BundleInfos") && entry["BundleInfos"].is_array())
            for (const nlohmann::json& item : entry["BundleInfos"]) {
                VoskBundleInfo info;
                MyClasses::TakeJsonMember(item, "Name", info.Name);
                MyClasses::TakeJsonMember(item, "UrlDownload", info.UrlDownload);
                MyClasses::TakeJsonMember(item, "Type", info.Type);
                MyClasses::TakeJsonMember(item, "SubType", info.SubType);
                MyClasses::TakeJsonMember(item, "Version", info.Version);
                MyClasses::TakeJsonMember(item, "IsDownloadWhenStart", info.IsDownloadWhenStart);
                platform.BundleInfos.push_back(std::move(info));
            }
        config.ListPlatformBundleInfo.push_back(std::move(platform));
    }
    return config;
}

void AssetsBundles::Start() {
    _platformName = VoskConstants::GetPlatformName();
    // The static handler can outlive this object, so it holds a Ref and tests it before the call.
    VoskServices::OnLoadConfigCompleted = [self = tw::Ref<AssetsBundles>(this)](const VoskCoreMobileInfo& info,
                                                                                bool ok) {
        if (self) self->OnLoadConfigCompleted(info, ok);
    };
}

void AssetsBundles::OnDestroy() {
    // A handler that does nothing is put in place, because calling an empty std::function throws.
    VoskServices::OnLoadConfigCompleted = [](const VoskCoreMobileInfo&, bool) {};
    Singleton<AssetsBundles>::OnDestroy();
}

void AssetsBundles::OnLoadConfigCompleted(const VoskCoreMobileInfo& info, bool) {
    // An empty address keeps the current one, and the catalogue is read whatever the bootstrap's
    // success flag says.
    if (!info.ConfigAppInfo.UrlAssetBundle.empty()) _urlFileConfigBundle = info.ConfigAppInfo.UrlAssetBundle;
    StartRoutine(_LoadConfig());
}

tw::Routine AssetsBundles::_LoadConfig() {
    std::string text;
    co_await VoskConstants::AsyncGetDataFromUrl(_urlFileConfigBundle, _textConfigLocal,
                                                [&text](const std::string& fetched) { text = fetched; });
    // When the fetch gives no text or the text does not parse, the catalogue already held stays
    // and is searched below.
    if (auto config = text.empty() ? std::nullopt : VoskAssetBundleConfigInfo::Parse(text))
        _assetBundleConfigInfo = std::move(*config);
    for (const BrevPlatformBundleInfo& platform : _assetBundleConfigInfo.ListPlatformBundleInfo)
        if (platform.PlatformName == _platformName) {
            _infoPlatformBundle = platform;
            break;
        }
    OnDownloadConfigCompleted();
    if (!_infoPlatformBundle) {
        OnDownloadAllAssetCompleted(false);
        co_return;
    }
    co_await _FirstPass();
}

// Waiting frame by frame keeps this pass from overlapping a running one, as both write the same
// flags. The result is announced before the second pass, which resets the success flag; how that
// later pass ends is reported only bundle by bundle.
tw::Routine AssetsBundles::_FirstPass() {
    tw::Log::Info("[AssetsBundles] platform \"" + _platformName + "\"");
    while (_isDownloadingAsset) co_await tw::NextFrame{};
    co_await _Pass(true);
    tw::Log::Info(std::string("[AssetsBundles] start bundles ") + (_isLoadAllAssetSuccess ? "loaded" : "failed"));
    OnDownloadAllAssetCompleted(_isLoadAllAssetSuccess);
    co_await tw::NextFrame{};
    co_await _Pass(false);
}

tw::Routine AssetsBundles::_Pass(bool isWhenStart) {
    _isDownloadingAsset = true;
    _isLoadAllAssetSuccess = false;
    // A missing or disabled platform leaves the result false, while an enabled one with an empty
    // bundle list counts as a success.
    if (_infoPlatformBundle && _infoPlatformBundle->Enable) {
        _isLoadAllAssetSuccess = true;
        OnDownloadAllAssetStart();
        if (_downloadAssetBundleMethod == EDownloadAssetBundleMethod::LoadFromCacheOrDownload)
            for (const VoskBundleInfo& info : _infoPlatformBundle->BundleInfos) {
                co_await _LoadBundle(info, isWhenStart);
                // The pause follows skipped bundles too: with 8 bundles listed, the background
                // pass spends at least 2 seconds waiting (8 × 0.25).
                if (isWhenStart)
                    co_await tw::NextFrame{};
                else
                    co_await tw::WaitForSeconds(0.25f);
            }
    }
    _isDownloadingAsset = false;
}

std::string AssetsBundles::AddressOf(const VoskBundleInfo& info) const {
    if (info.UrlDownload.starts_with("http") || info.UrlDownload.starts_with("file:")) return info.UrlDownload;
    // An empty address tells _LoadBundle to count the bundle as failed without trying a download.
    if (!_infoPlatformBundle || _infoPlatformBundle->UrlServer.empty()) return "";
    // Trailing slashes are dropped so the join adds exactly one: server "s//", platform "p" and
    // name "b" give "s/p/b".
    std::string server = _infoPlatformBundle->UrlServer;
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + "/" + _platformName + "/" + info.Name;
}

// The info is taken by value so the routine owns its copy across suspensions.
tw::Routine AssetsBundles::_LoadBundle(VoskBundleInfo info, bool isWhenStart) {
    // A bundle that is already loaded, or belongs to the other pass, is skipped without a callback
    // and without changing the success flag.
    if (_dicAssetBundleData.contains(info.Name) || info.IsDownloadWhenStart != isWhenStart) co_return;
    const std::string address = AddressOf(info);
    bool ok = false;
    if (!address.empty()) {
        OnDownloadAssetStart(info.Name);
        // The callback refers to locals of this routine, which stay alive because the load is
        // awaited here.
        co_await tw::BundleCache::Load(address, info.Name, info.Version,
                                       [&](std::shared_ptr<tw::AssetBundle> bundle, const std::string& error) {
                                           if (bundle) {
                                               _dicAssetBundleData[info.Name] = {info, std::move(bundle)};
                                               ok = true;
                                           } else {
                                               tw::Log::Warning("[AssetsBundles] " + info.Name + ": " + error);
                                           }
                                       });
    }
    if (!ok) _isLoadAllAssetSuccess = false;
    tw::Log::Info("[AssetsBundles] " + info.Name + (ok ? " loaded" : " failed"));
    // A bundle without an address gets this call with false, though no start was announced for it.
    OnDownloadAssetCompleted(info.Name, ok);
}

tw::Routine AssetsBundles::AsyncLoadAllAssets(std::string assetBundleName,
                                              std::function<void(const tw::AssetBundle::Assets&)> onComplete) {
    co_await tw::NextFrame{};
    // The lookup comes after the wait, so a bundle that finished loading in the meantime is found.
    const auto found = _dicAssetBundleData.find(assetBundleName);
    if (found == _dicAssetBundleData.end()) co_return;
    onComplete(found->second.bundle->LoadAllAssets());
}

tw::Routine AssetsBundles::AsyncLoadAllAssets(ETypeAssetBundle typeAsset,
                                              std::function<void(const std::vector<std::string>&)> onComplete) {
    co_await tw::NextFrame{};
    std::vector<std::string> assets;
    for (const auto& [name, data] : _dicAssetBundleData)
        if (data.bundleInfo.Type == typeAsset)
            for (const auto& [asset, text] : data.bundle->LoadAllAssets()) assets.push_back(text);
    // Called even when no bundle matches, then with an empty list, unlike the overload that takes
    // a name.
    onComplete(assets);
}
