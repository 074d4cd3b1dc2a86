/*
 * Runs the bundle cache against bundles the fixture serves: counting of holds, forced removal,
 * duplicate names, both ways of loading, damaged or missing files, and a cleared saved state.
 * Three bundles are served, but only "deco" and "shop" are marked as downloaded; "spot" stands for
 * a bundle without a record. The tests use the process-wide cache instance and check the count,
 * the existence of a name and the state of sprites taken from a bundle.
 */
#include "assets/AssetBundleCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "assets/testing/AssetsFixture.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

namespace {

using engine::testing::TestBundle;
using Nimbel::AssetBundleCache;

class AssetBundleCacheTest : public assets_testing::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Serve({Bundle(TestBundle("deco").Sprite("deco_1")), Bundle(TestBundle("shop").Sprite("shop_1")),
               Bundle(TestBundle("spot").Sprite("spot_1"))});
        Downloaded("deco");
        Downloaded("shop");
    }
    static AssetBundleCache& Cache() { return AssetBundleCache::Instance(); }
};

TEST_F(AssetBundleCacheTest, CountsItsOwnHoldAndEachReferenceOnce) {
    ASSERT_TRUE(Cache().LoadAssetBundleSync("deco"));
    EXPECT_EQ(Cache().RetainCount("deco"), 1);
    auto first = Cache().GetSharedReference("deco");
    auto second = Cache().GetSharedReference("deco");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Cache().RetainCount("deco"), 3);
    EXPECT_EQ(first->Value(), second->Value());

    first->Dispose();
    // The second Dispose must give nothing back: three holds become two, not one. At one, the
    // sweep below would unload the bundle while the second reference still uses it.
    first->Dispose();
    EXPECT_EQ(Cache().RetainCount("deco"), 2);
    EXPECT_FALSE(first->Value());
    Cache().RemoveUnusedAssetBundle();
    EXPECT_TRUE(Cache().Exist("deco"));

    // Kept past the bundle's removal, to show that unloading reaches what was loaded from it.
    const auto sprite = second->Value()->LoadSprite("deco_1");
    {
        auto scoped = Cache().GetSharedReference("deco");
        EXPECT_EQ(Cache().RetainCount("deco"), 3);
    }  // a reference that goes undisposed gives its hold back too
    EXPECT_EQ(Cache().RetainCount("deco"), 2);
    second->Dispose();
    Cache().RemoveUnusedAssetBundle();
    EXPECT_FALSE(Cache().Exist("deco"));
    EXPECT_TRUE(sprite->IsUnloaded());
    EXPECT_FALSE(Cache().GetSharedReference("deco"));
}

TEST_F(AssetBundleCacheTest, RemoveUnloadsWhateverTheCountAndTakesThePicturesOffTheScreen) {
    ASSERT_TRUE(Cache().LoadAssetBundleSync("deco"));
    auto held = Cache().GetSharedReference("deco");
    auto& image = GetEngine().CreateObject("Icon").AddComponent<engine::Image>();
    image.SetSprite(held->Value()->LoadSprite("deco_1"));
    ASSERT_TRUE(image.GetSprite());

    Cache().Remove("deco");
    EXPECT_FALSE(Cache().Exist("deco"));
    // Nobody cleared the image; its sprite reads as empty because the bundle it came from was
    // unloaded, even with a reference still held.
    EXPECT_FALSE(image.GetSprite());
    held->Dispose();  // a hold on a removed bundle gives back nothing that matters
    Cache().Remove("never_loaded");
}

TEST_F(AssetBundleCacheTest, AddKeepsTheFirstBundleOfAName) {
    ASSERT_TRUE(Cache().LoadAssetBundleSync("deco"));
    auto first = Cache().GetSharedReference("deco")->Value();
    // A separate bundle object under the same name, so comparing the values tells whether the
    // first was kept or replaced.
    Cache().Add("deco", engine::bundle::AssetBundle::FromContents(TestBundle("deco").Contents()));
    Cache().Add("other", nullptr);
    EXPECT_EQ(Cache().GetSharedReference("deco")->Value(), first);
    EXPECT_FALSE(Cache().Exist("other"));
}

TEST_F(AssetBundleCacheTest, LoadsBundlesFromTheDeviceCacheByTheSavedRecords) {
    // Both tasks are started before either is awaited, so the second finds the read of the first
    // under way. The count of 1 at the end shows that the two loads left only the cache's own
    // hold.
    auto first = Cache().LoadAssetBundle("shop");
    auto second = Cache().LoadAssetBundle("shop");
    EXPECT_FALSE(Cache().Exist("shop"));  // loaded off the frame
    Await(std::move(first));
    Await(std::move(second));
    EXPECT_TRUE(Cache().Exist("shop"));
    EXPECT_EQ(Cache().RetainCount("shop"), 1);

    // Never downloaded: nothing loads, and nothing fails loudly.
    Await(Cache().LoadAssetBundle("spot"));
    EXPECT_FALSE(Cache().Exist("spot"));
    // False comes from the missing record, before any file is read.
    EXPECT_FALSE(Cache().LoadAssetBundleSync("spot"));
}

TEST_F(AssetBundleCacheTest, ASynchronousLoadThatFailsSaysSo) {
    const auto path = *engine::bundle::BundleCache::PathOf({"deco", Served("deco").hash});
    {
        // Opening for both input and output keeps the contents, so only the byte at offset 10 is
        // overwritten. The record and the file are still there, and the failure comes from reading
        // the file.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(10);
        file.put('\x01');
    }
    engine::LogCapture log;
    EXPECT_FALSE(Cache().LoadAssetBundleSync("deco"));
    EXPECT_FALSE(Cache().Exist("deco"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "bundle deco did not load"));
    // The asynchronous load of the damaged file ends normally; the failure shows only in the
    // bundle not existing.
    Await(Cache().LoadAssetBundle("deco"));
    EXPECT_FALSE(Cache().Exist("deco"));

    // Here the record stays while its file is gone, which must also end in false rather than an
    // exception.
    std::filesystem::remove(*engine::bundle::BundleCache::PathOf({"shop", Served("shop").hash}));
    EXPECT_FALSE(Cache().LoadAssetBundleSync("shop"));
}

TEST_F(AssetBundleCacheTest, ClearingTheBundleStateFromTheSupportMenuEmptiesTheDeviceCache) {
    // One call has to clear both the records and the cached files. The last load then fails for
    // want of a record.
    UserManager::Instance().DeleteAssetBundleSave();
    EXPECT_TRUE(State().DownloadedAssets().empty());
    EXPECT_TRUE(engine::bundle::BundleCache::CachedVersions("deco").empty());
    EXPECT_TRUE(engine::bundle::BundleCache::CachedVersions("shop").empty());
    EXPECT_FALSE(Cache().LoadAssetBundleSync("deco"));
}

}  // namespace
