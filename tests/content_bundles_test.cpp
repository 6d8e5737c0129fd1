#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/BundleDownloads.h"
#include "foundation/AssetBundleLoader.h"
#include "platform/GameObject.h"
#include "services/CoreConfig.h"
#include "support/EngineHarness.h"
#include "support/OggFiles.h"
#include "support/RawHttpServer.h"

namespace fs = std::filesystem;

// The catalogue-driven bundle downloader, started by hand (the game never starts it).
namespace {
// Makes the text of a bundle with one asset. Nothing is escaped, so neither argument may hold a
// quote or a backslash.
std::string Bundle(const std::string& asset, const std::string& text) {
    return R"({"format": "tumblewick-bundle", "assets": {")" + asset + R"(": ")" + text + R"("}})";
}

class Bundles : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        BundleDownloads::Announced().onDownloadAllAssetCompleted = [this](bool ok) { passes.push_back(ok); };
        BundleDownloads::Announced().onDownloadAssetCompleted = [this](const std::string& name, bool ok) {
            loaded.push_back(name + (ok ? " ok" : " failed"));
        };
        bundles = tw::GameObject::Create("BundleDownloads")->AddComponent<BundleDownloads>();
        Step();
        // This has to equal the catalogue's PlatformName, or the downloader finds no list to work
        // through.
        bundles->platformName = "Android";
        fs::create_directories(DataDir() / "pack");
        OggFiles::WriteBytes(DataDir() / "pack" / "songs.twb", Bundle("intro", "la la"));
        OggFiles::WriteBytes(DataDir() / "pack" / "later.twb", Bundle("outro", "fin"));
    }
    void TearDown() override {
        // The callbacks set in SetUp capture the fixture, and the object that holds them is shared
        // between tests. They are replaced by empty ones here so that a late announcement cannot
        // reach a fixture that is gone.
        BundleDownloads::Announced().onDownloadAllAssetCompleted = [](bool) {};
        BundleDownloads::Announced().onDownloadAssetCompleted = [](const std::string&, bool) {};
        EngineHarness::TearDown();
    }
    // "songs" and "broken" belong to the start group and "later" is put off by its flag. Only
    // "songs" carries a Type, which the query by type relies on.
    std::string Catalogue(const std::string& platform) const {
        const std::string file = "file://" + (DataDir() / "pack").string();
        return R"({"ListPlatformBundleInfo": [{"PlatformName": ")" + platform + R"(", "BundleInfos": [
            {"Name": "songs", "UrlDownload": ")" +
               file + R"(/songs.twb", "Type": 3, "Version": 2},
            {"Name": "broken", "UrlDownload": ")" +
               file + R"(/missing.twb", "Version": 1},
            {"Name": "later", "UrlDownload": ")" +
               file + R"(/later.twb", "Version": 1, "IsDownloadWhenStart": false}]}]})";
    }
    // Three seconds make 180 frames with at least 36 ms of real sleep between them, so work that
    // does not follow the frame clock gets time to finish.
    void Run(float seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    BundleDownloads* bundles = nullptr;
    std::vector<bool> passes;
    std::vector<std::string> loaded;
};

TEST_F(Bundles, StartBundlesThenTheRestAndAFailureDoesNotStopTheOthers) {
    bundles->textConfigLocal = Catalogue("Android");
    bundles->urlFileConfigBundle = "";
    bundles->OnLoadConfigCompleted(CoreConfig{}, true);
    Run();
    // The pass is announced once for both groups, and a single failed bundle makes it false.
    EXPECT_EQ(passes, std::vector<bool>{false});  // "broken" failed
    EXPECT_EQ(loaded, (std::vector<std::string>{"songs ok", "broken failed", "later ok"}));
    ASSERT_TRUE(bundles->dicAssetBundleData.contains("songs"));
    std::vector<std::string> data;
    // "later" is loaded by now too, but its entry has no Type, so its "fin" stays out of the
    // answer and only the text of "songs" comes back.
    bundles->StartRoutine(bundles->AsyncLoadAllAssets(ETypeAssetBundle::Data, [&](const auto& all) { data = all; }));
    Step(2);
    EXPECT_EQ(data, std::vector<std::string>{"la la"});
    // Kept in the versioned cache: found again without the source.
    fs::remove(DataDir() / "pack" / "songs.twb");
    EXPECT_TRUE(fs::exists(DataDir() / "bundles" / "songs" / (tw::BundleCache::VersionHash(2) + ".twb")));
}

TEST_F(Bundles, ACatalogueWithoutThisPlatformLoadsNothing) {
    bundles->textConfigLocal = Catalogue("iOS");
    bundles->urlFileConfigBundle = "";
    bundles->OnLoadConfigCompleted(CoreConfig{}, true);
    Run(0.5f);
    // The pass still ends with one announcement, so a listener that waits for it is not left
    // waiting.
    EXPECT_EQ(passes, std::vector<bool>{false});
    EXPECT_TRUE(loaded.empty());
}

TEST_F(Bundles, AddressesAndCacheIdentities) {
    EXPECT_EQ(tw::BundleCache::CacheName("music/a\\b"), "music_a_b");
    EXPECT_EQ(tw::BundleCache::VersionHash(3).size(), 32u);
    // The hash names the cached file. Two versions with the same hash would share a file, and an
    // old bundle would be read as the new one.
    EXPECT_NE(tw::BundleCache::VersionHash(3), tw::BundleCache::VersionHash(4));
    bundles->infoPlatformBundle = PlatformBundleInfo{"Android", "http://127.0.0.1:1/b/", true, {}};
    EXPECT_EQ(bundles->AddressOf({"pack", ""}), "http://127.0.0.1:1/b/Android/pack");
    // A full address of the bundle's own wins over the platform's base address.
    EXPECT_EQ(bundles->AddressOf({"pack", "https://127.0.0.1/x"}), "https://127.0.0.1/x");
    std::string problem;
    // The first text has no format field and the second holds a number where an asset's text
    // belongs; both are refused whole.
    EXPECT_FALSE(tw::AssetBundle::FromBytes(R"({"assets": {}})", problem));
    EXPECT_FALSE(tw::AssetBundle::FromBytes(R"({"format": "tumblewick-bundle", "assets": {"a": 1}})", problem));
}

}  // namespace

namespace {
using Toolkit::AssetBundleLoader;

TEST_F(Bundles, TheManagerHoldsBundlesByAddressAndVersion) {
    const std::string url = "file://" + (DataDir() / "pack" / "songs.twb").string();
    std::vector<std::shared_ptr<tw::AssetBundle>> got;
    AssetBundleLoader::Load(
        url, 2, [&](auto bundle) { got.push_back(bundle); }, AssetBundleLoader::ECacheMode::UnremovableCache);
    Step(3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->LoadAsset("intro"), "la la");
    EXPECT_EQ(AssetBundleLoader::Get(url, 2), got[0]);
    EXPECT_EQ(AssetBundleLoader::Get(url, 3), nullptr);  // a newer version is asked for
    AssetBundleLoader::Load(
        url, 1, [&](auto bundle) { got.push_back(bundle); }, AssetBundleLoader::ECacheMode::UnremovableCache);
    // The held version 2 satisfies a request for version 1, so the callback runs inside Load, with
    // no frame stepped in between.
    ASSERT_EQ(got.size(), 2u);  // held and recent enough: at once
    AssetBundleLoader::UnloadAll(false);
    EXPECT_EQ(AssetBundleLoader::Get(url, 2), got[0]);  // unremovable
    AssetBundleLoader::Unload(url);
    EXPECT_EQ(AssetBundleLoader::Get(url, 2), nullptr);
    // `got` still shares the bundle, so the object lives on, but Unload has taken its assets away.
    EXPECT_FALSE(got[0]->LoadAsset("intro"));
}

}  // namespace
