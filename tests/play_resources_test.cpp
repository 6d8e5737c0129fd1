/*
 * Checks how ResourceCache answers loads in front of the engine's own store, tw::Resources, which
 * keeps copies as well. Because both remember, a test empties one of them to see what the other
 * still holds, or compares pointers and the store's load count. Prefabs and materials come from
 * small factories registered under made-up paths, so no asset files are needed. Asynchronous loads
 * of uncached paths finish only as frames are stepped.
 */
#include <string>
#include <vector>

#include "foundation/ResourceCache.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using Toolkit::ResourceCache;

namespace {
const std::string kBall = "Prefabs/Test/Ball_1";
const std::string kPiece = "Prefabs/Test/Piece";
// Never registered, so a load of it finds nothing.
const std::string kMissing = "Prefabs/Test/Ball_7";
const std::string kLate = "Prefabs/Test/Ball_8";  // registered only during its test
const std::string kMaterial = "Materials/TestWhite";
const std::string kOtherMaterial = "Materials/TestRed";

class ResourceManager : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The cache is static and would carry one test's loads into the next, so it is emptied
        // before and after each.
        ResourceCache::UnloadAll();
        for (const std::string& path : {kBall, kPiece})
            tw::Resources::RegisterPrefab(path, [](tw::Transform* p) { return tw::GameObject::Create("T", p); });
        for (const std::string& path : {kMaterial, kOtherMaterial})
            tw::RenderAssets::RegisterMaterial(path, [] { return std::make_unique<tw::Material>(); });
        LoadScene("Test", [] {});
    }
    // Loads that reached the store's loader (not its own cache).
    static int StoreLoads(const std::string& path) { return tw::Resources::LoadCount(path); }
    void TearDown() override {
        ResourceCache::UnloadAll();
        EngineHarness::TearDown();
    }
    // The exact error line expected for a failed load. The operation is the name the cache logs,
    // which for an asynchronous list is its inner _DoLoadAsyncPrefabs.
    static std::string Missing(const char* operation, const std::string& path) {
        return std::string("[ResourceCache] ") + operation + "(): Could not find file \"" + path + "\".";
    }
};
}  // namespace

TEST_F(ResourceManager, ASecondLoadIsServedFromTheCache) {
    tw::Material* first = ResourceCache::LoadMaterial(kMaterial);
    ASSERT_NE(first, nullptr);
    // Read after the first load, so only the second could raise it.
    const int loads = StoreLoads(kMaterial);
    EXPECT_EQ(ResourceCache::LoadMaterial(kMaterial), first);
    EXPECT_EQ(StoreLoads(kMaterial), loads);
    EXPECT_NE(ResourceCache::LoadPrefab(kBall), nullptr);
    EXPECT_EQ(ResourceCache::LoadPrefab(kBall), ResourceCache::LoadPrefab(kBall));
}

TEST_F(ResourceManager, CachingOffStillServesAnEarlierCachedLoadButRemembersNothingNew) {
    tw::Material* cached = ResourceCache::LoadMaterial(kMaterial);
    // Turning caching off stops the storing, not the looking up.
    EXPECT_EQ(ResourceCache::LoadMaterial(kMaterial, false), cached);

    tw::Material* fresh = ResourceCache::LoadMaterial(kOtherMaterial, false);
    ASSERT_NE(fresh, nullptr);
    tw::Resources::UnloadAll();  // the store forgets its copy; nothing of it may remain here
    tw::Material* again = ResourceCache::LoadMaterial(kOtherMaterial, false);
    // Compared with what the store holds now, not with the earlier pointer, whose object may be
    // gone and whose address may be used again. Had the cache kept that earlier material, it would
    // have returned it here and the two would differ.
    EXPECT_EQ(again, tw::Resources::Load<tw::Material>(kOtherMaterial));
}

TEST_F(ResourceManager, AMissingPathLogsEachTimeAndIsNeverCached) {
    LogCapture log;
    EXPECT_EQ(ResourceCache::LoadPrefab(kLate), nullptr);
    EXPECT_EQ(ResourceCache::LoadPrefab(kLate), nullptr);
    EXPECT_EQ(log.errors, (std::vector<std::string>{Missing("LoadPrefab", kLate), Missing("LoadPrefab", kLate)}));
    tw::Resources::RegisterPrefab(kLate, [](tw::Transform* p) { return tw::GameObject::Create("Late", p); });
    // A remembered failure would still give null here, although the path is now registered.
    EXPECT_NE(ResourceCache::LoadPrefab(kLate), nullptr);
}

TEST_F(ResourceManager, AnAsynchronousLoadOfACachedPathCallsBackBeforeReturning) {
    tw::Prefab* cached = ResourceCache::LoadPrefab(kBall);
    tw::Prefab* got = nullptr;
    ResourceCache::LoadAsyncPrefab(kBall, [&](tw::Prefab* p) { got = p; });
    // No frame is stepped in between, so the callback must have run inside the call.
    EXPECT_EQ(got, cached);
}

TEST_F(ResourceManager, AnAsynchronousLoadCompletesOnALaterFrameAndCaches) {
    // Kept apart from the result, so a callback that brought null is told from one that never
    // came.
    bool called = false;
    tw::Prefab* got = nullptr;
    ResourceCache::LoadAsyncPrefab(kPiece, [&](tw::Prefab* p) {
        called = true;
        got = p;
    });
    EXPECT_FALSE(called);
    Step(3);
    ASSERT_TRUE(called);
    ASSERT_NE(got, nullptr);
    // Empties the store but not the cache, so the load below is answered by what the asynchronous
    // load left there.
    tw::Resources::UnloadAll();
    EXPECT_EQ(ResourceCache::LoadPrefab(kPiece), got);
}

TEST_F(ResourceManager, ListLoadsKeepOrderSynchronousKeepsTheGapAsynchronousDropsIt) {
    LogCapture log;
    const std::vector<std::string> paths{kBall, kMissing, kPiece};
    const auto sync = ResourceCache::LoadPrefabs(paths);
    ASSERT_EQ(sync.size(), 3u);
    EXPECT_NE(sync[0], nullptr);
    EXPECT_EQ(sync[1], nullptr);
    EXPECT_NE(sync[2], nullptr);

    // Makes the asynchronous load go to the store again. The store itself is not emptied, so it
    // hands out the same prefabs and the pointers of both lists can be compared.
    ResourceCache::UnloadAll();
    // The synchronous load has already logged the missing path once; only the asynchronous error
    // should be counted.
    log.errors.clear();
    std::vector<tw::Prefab*> async;
    bool called = false;
    ResourceCache::LoadAsyncPrefabs(paths, [&](const std::vector<tw::Prefab*>& list) {
        called = true;
        async = list;
    });
    Step(10);
    ASSERT_TRUE(called);
    // Three paths give two results: the missing one is left out and the others close up, so
    // positions no longer match the paths asked for.
    EXPECT_EQ(async, (std::vector<tw::Prefab*>{sync[0], sync[2]}));
    EXPECT_EQ(log.errors, (std::vector<std::string>{Missing("_DoLoadAsyncPrefabs", kMissing)}));
}

TEST_F(ResourceManager, UnloadAllSendsTheNextLoadToTheStore) {
    ResourceCache::LoadMaterial(kMaterial);
    ResourceCache::UnloadAll();
    // Both layers have to be emptied. With the cache alone cleared, the store would answer from
    // its own copy and its load count would not rise.
    tw::Resources::UnloadAll();
    const int loads = StoreLoads(kMaterial);
    EXPECT_NE(ResourceCache::LoadMaterial(kMaterial), nullptr);
    EXPECT_EQ(StoreLoads(kMaterial), loads + 1);
}
