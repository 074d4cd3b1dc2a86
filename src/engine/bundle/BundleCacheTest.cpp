#include "engine/bundle/BundleCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/PersistentData.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestBundles.h"

namespace engine::bundle {

void PrintTo(BundleResult result, std::ostream* out) {
    *out << ToString(result);
}

namespace {

namespace fs = std::filesystem;
using testing::TestBundle;

CachedBundle Key(std::string name, char digit = 'a') {
    return {std::move(name), *Hash128::Parse(std::string(32, digit))};
}

class BundleCacheTest : public testing::EngineFixture {
protected:
    fs::path CacheDir() const { return TempDir() / "bundles"; }

    // Every file under the cache folder, as paths relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        std::error_code ec;
        if (!fs::exists(CacheDir(), ec)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(CacheDir())) {
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), CacheDir()).string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    TestBundle deco = TestBundle("deco").Sprite("deco_1", 6, 6).Sprite("deco_2");
};

TEST_F(BundleCacheTest, StoresAVersionAndLoadsItBack) {
    ASSERT_EQ(BundleCache::Store(Key("deco"), deco.Crc(), deco.Bytes()), BundleResult::Success);
    EXPECT_TRUE(BundleCache::IsCached(Key("deco")));
    EXPECT_FALSE(BundleCache::IsCached(Key("deco", 'b')));
    EXPECT_EQ(Files(), std::vector<std::string>{"deco/" + std::string(32, 'a')});

    BundleLoad::Outcome loaded = BundleCache::Load(Key("deco"), deco.Crc());
    ASSERT_EQ(loaded.result, BundleResult::Success) << loaded.error;
    EXPECT_EQ(loaded.bundle->Name(), "deco");
    EXPECT_EQ(loaded.bundle->LoadSprite("deco_1")->NativeSize().x, 6);

    auto async = BundleCache::LoadAsync(Key("deco"), deco.Crc());
    ASSERT_TRUE(RunUntil([&] { return async->IsDone(); }, 100000));
    EXPECT_EQ(async->Result().result, BundleResult::Success);
    EXPECT_EQ(async->Result().bundle->LoadAllSprites().size(), 2u);
}

TEST_F(BundleCacheTest, NothingIsStoredUnlessTheBytesAreTheNamedBundleWithTheGivenChecksum) {
    const auto other = TestBundle("shop").Sprite("s");
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        uint32_t crc;
        BundleResult result;
    } cases[] = {
        {"a checksum mismatch", deco.Bytes(), deco.Crc() ^ 1, BundleResult::CrcMismatch},
        {"another bundle's bytes", other.Bytes(), other.Crc(), BundleResult::DataProcessingError},
        {"no bundle at all", garbage, Crc32(garbage), BundleResult::DataProcessingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(BundleCache::Store(Key("deco"), c.crc, c.bytes, &error), c.result);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(BundleCache::IsCached(Key("deco")));
        EXPECT_TRUE(Files().empty());
    }
}

TEST_F(BundleCacheTest, ADamagedOrMissingCopyLoadsNothing) {
    ASSERT_EQ(BundleCache::Store(Key("deco"), deco.Crc(), deco.Bytes()), BundleResult::Success);
    EXPECT_EQ(BundleCache::Load(Key("deco"), deco.Crc() + 1).result, BundleResult::CrcMismatch);
    {
        std::fstream file(*BundleCache::PathOf(Key("deco")), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(20);
        file.put('\x7f');
    }
    BundleLoad::Outcome damaged = BundleCache::Load(Key("deco"), deco.Crc());
    EXPECT_EQ(damaged.result, BundleResult::CrcMismatch);
    EXPECT_FALSE(damaged.bundle);
    EXPECT_EQ(BundleCache::Load(Key("deco", 'b'), deco.Crc()).result, BundleResult::NotCached);
}

TEST_F(BundleCacheTest, AFailedWriteLeavesNoPartOfTheFile) {
    // A folder where the version's file would go: the rename over it fails.
    fs::create_directories(CacheDir() / "deco" / std::string(32, 'a'));
    std::string error;
    EXPECT_EQ(BundleCache::Store(Key("deco"), deco.Crc(), deco.Bytes(), &error), BundleResult::WriteError);
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_TRUE(Files().empty());
}

TEST_F(BundleCacheTest, RemovesEveryVersionOfANameOrEverything) {
    const auto shop = TestBundle("shop").Sprite("s");
    ASSERT_EQ(BundleCache::Store(Key("deco", 'a'), deco.Crc(), deco.Bytes()), BundleResult::Success);
    ASSERT_EQ(BundleCache::Store(Key("deco", 'b'), deco.Crc(), deco.Bytes()), BundleResult::Success);
    ASSERT_EQ(BundleCache::Store(Key("shop"), shop.Crc(), shop.Bytes()), BundleResult::Success);
    EXPECT_EQ(BundleCache::CachedVersions("deco").size(), 2u);

    EXPECT_TRUE(BundleCache::RemoveAllVersions("deco"));
    EXPECT_TRUE(BundleCache::CachedVersions("deco").empty());
    EXPECT_TRUE(BundleCache::IsCached(Key("shop")));
    EXPECT_TRUE(BundleCache::RemoveAllVersions("never_cached"));

    EXPECT_TRUE(BundleCache::Clear());
    EXPECT_TRUE(Files().empty());
}

TEST_F(BundleCacheTest, NamesThatWouldLeaveTheCacheAreRefused) {
    std::ofstream(TempDir() / "us.pbs") << "the user's save";
    for (std::string name : {"..", "../us.pbs", "a/b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BundleCache::Store(Key(name), deco.Crc(), deco.Bytes()), BundleResult::InvalidName);
        EXPECT_EQ(BundleCache::Load(Key(name), deco.Crc()).result, BundleResult::InvalidName);
        EXPECT_FALSE(BundleCache::RemoveAllVersions(name));
    }
    EXPECT_TRUE(fs::exists(TempDir() / "us.pbs"));
}

}  // namespace
}  // namespace engine::bundle
