/*
 * Runs BundleCache against a real folder on disk: bundles built in memory are stored, loaded back,
 * damaged, removed or refused, and the results are compared with the files left behind. One
 * fixture supplies a small bundle and a listing of the cache folder; a second, derived from it,
 * runs under changed BundleLimits. Those limits are shared state that Store, Load and PngImage all
 * read, so the derived fixture resets them after each test. Since Store refuses bad bytes, tests
 * of damaged or oversized entries first store a good bundle and then alter its file.
 */
#include "engine/bundle/BundleCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bundle/PngImage.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestBundles.h"

namespace engine::bundle {

// GoogleTest finds this through the namespace of BundleResult, so failures show the result's name.
// It stays outside the unnamed namespace because BundleDownloadTest.cpp only declares it and links
// to this definition.
void PrintTo(BundleResult result, std::ostream* out) {
    *out << ToString(result);
}

namespace {

namespace fs = std::filesystem;
using testing::TestBundle;

// The version is one digit repeated 32 times, so 'a' and 'b' give two versions of the same name.
// The parse is dereferenced unchecked: the digit must be a hex digit.
CachedBundle Key(std::string name, char digit = 'a') {
    return {std::move(name), *Hash128::Parse(std::string(32, digit))};
}

class BundleCacheTest : public testing::EngineFixture {
protected:
    // Spelled out rather than taken from BundleCache::Folder, so a change of the folder's name on
    // disk shows up as a failing test.
    fs::path CacheDir() const { return TempDir() / "bundles"; }

    // Every file under the cache folder, as paths relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        std::error_code ec;
        // Without this the iterator below would throw when nothing has been stored yet and the
        // folder does not exist; a missing cache counts as an empty one.
        if (!fs::exists(CacheDir(), ec)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(CacheDir())) {
            // Folders are skipped, so an empty folder left under the cache does not count as a
            // stored file.
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), CacheDir()).string());
        }
        // Directory iteration has no fixed order; sorting lets tests compare against a literal
        // list.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Tests rely on these contents: the first sprite is 6 wide and there are two sprites in all.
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

    // The same entry again through the worker thread. IsDone has to be polled, because Result
    // stays Pending until it has collected the outcome.
    auto async = BundleCache::LoadAsync(Key("deco"), deco.Crc());
    ASSERT_TRUE(RunUntil([&] { return async->IsDone(); }, 100000));
    EXPECT_EQ(async->Result().result, BundleResult::Success);
    EXPECT_EQ(async->Result().bundle->LoadAllSprites().size(), 2u);
}

TEST_F(BundleCacheTest, NothingIsStoredUnlessTheBytesAreTheNamedBundleWithTheGivenChecksum) {
    const auto other = TestBundle("shop").Sprite("s");
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
    // Each case passes the checks before the one it aims at. Flipping the lowest bit of the
    // checksum is sure to make it differ, while the other two cases carry the correct checksum of
    // their own bytes, so only reading them as the bundle "deco" can refuse them.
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
    // The file is still intact here: the load fails because the caller's checksum differs, not
    // because of the bytes.
    EXPECT_EQ(BundleCache::Load(Key("deco"), deco.Crc() + 1).result, BundleResult::CrcMismatch);
    {
        // Opening for both reading and writing keeps the existing content; writing alone would cut
        // the file to nothing. One byte at offset 20 is replaced and the length stays the same, so
        // only the checksum can tell. The enclosing scope closes the file, which flushes the
        // change before the load below.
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
    // The message has to name the rename, which shows that the checks and the writing of the
    // temporary file came through and the last step failed.
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    // The blocking folder itself is not listed, so an empty list means that no temporary file
    // stayed behind under the cache folder.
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
    // True means that nothing of the name is left, not that something was removed, so a name never
    // stored succeeds too.
    EXPECT_TRUE(BundleCache::RemoveAllVersions("never_cached"));

    EXPECT_TRUE(BundleCache::Clear());
    EXPECT_TRUE(Files().empty());
}

TEST_F(BundleCacheTest, NamesThatWouldLeaveTheCacheAreRefused) {
    // This file sits beside the cache folder, exactly where "../us.pbs" would lead from inside it.
    // It must survive the store and the removal tried with that name.
    std::ofstream(TempDir() / "us.pbs") << "the user's save";
    for (std::string name : {"..", "../us.pbs", "a/b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BundleCache::Store(Key(name), deco.Crc(), deco.Bytes()), BundleResult::InvalidName);
        EXPECT_EQ(BundleCache::Load(Key(name), deco.Crc()).result, BundleResult::InvalidName);
        // A refused name gives false, unlike a valid name with nothing cached, which gives true.
        EXPECT_FALSE(BundleCache::RemoveAllVersions(name));
    }
    EXPECT_TRUE(fs::exists(TempDir() / "us.pbs"));
}

class BundleLimitsTest : public BundleCacheTest {
protected:
    void TearDown() override {
        // The limits outlive the fixture, so without this reset the small values set by one test
        // would decide the results of the next.
        BundleLimits::Reset();
        BundleCacheTest::TearDown();
    }

    // Checks and stores the file as bundle "spot", then loads it back: the result of both.
    std::pair<BundleResult, BundleResult> StoreAndLoad(const std::vector<uint8_t>& bytes) {
        std::string error;
        const BundleResult stored = BundleCache::Store(Key("spot"), Crc32(bytes), bytes, &error);
        if (stored != BundleResult::Success) {
            EXPECT_FALSE(BundleCache::IsCached(Key("spot")));
            EXPECT_FALSE(error.empty());
            // Nothing was stored, so no load is tried; Pending stands for "not loaded" and callers
            // look at the second result only after a successful store.
            return {stored, BundleResult::Pending};
        }
        const BundleLoad::Outcome loaded = BundleCache::Load(Key("spot"), Crc32(bytes));
        // Every call uses the same key. Emptying the cache lets the next call's IsCached check
        // speak for its own store and not for an earlier one.
        BundleCache::Clear();
        return {stored, loaded.result};
    }
};

TEST_F(BundleLimitsTest, ABundleOverTheLimitsOfItsTemplatesFailsItsCheckAndIsNotStored) {
    // A small file whose empty objects would take some hundred bytes each once read: refused at the
    // limits in force at start-up, before any of it is built.
    const auto wide =
        testing::crafted::Bundle("spot", {{"level", testing::crafted::ObjectsTemplate(1 << 20)}});
    // 1,048,576 objects fit in fewer than 1,048,640 bytes, about one byte each, so the file's size
    // gives no hint of what building them would cost.
    ASSERT_LT(wide.size(), (1u << 20) + 64);
    EXPECT_EQ(StoreAndLoad(wide).first, BundleResult::DataProcessingError);

    BundleLimits limits;
    limits.maxTemplateNodes = 10;
    limits.maxTemplateDepth = 3;
    limits.maxTemplateComponents = 6;
    limits.maxBundleNodes = 25;
    limits.maxBundleComponents = 12;
    BundleLimits::Set(limits);
    using testing::crafted::ChainTemplate;
    using testing::crafted::ObjectsTemplate;
    // A template counts one node more than the objects asked for: 9 objects make 10 nodes, just at
    // the limit, and 10 make 11. Components multiply: 3 objects with 2 each reach the limit of 6.
    // In the last two cases every template passes alone and only the sum fails: 3 times 9 nodes is
    // 27, over 25, and 3 times 5 components is 15, over 12.
    const struct {
        std::string name;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> templates;
        BundleResult stored;
    } cases[] = {
        {"at every limit of a template",
         {{"a", ObjectsTemplate(9)}, {"b", ObjectsTemplate(3, 2)}},
         BundleResult::Success},
        {"one object too many", {{"a", ObjectsTemplate(10)}}, BundleResult::DataProcessingError},
        {"as deep as the limit", {{"a", ChainTemplate(3)}}, BundleResult::Success},
        {"one level too deep", {{"a", ChainTemplate(4)}}, BundleResult::DataProcessingError},
        {"one component too many", {{"a", ObjectsTemplate(7, 1)}}, BundleResult::DataProcessingError},
        {"objects over the bundle's limit together",
         {{"a", ObjectsTemplate(8)}, {"b", ObjectsTemplate(8)}, {"c", ObjectsTemplate(8)}},
         BundleResult::DataProcessingError},
        {"components over the bundle's limit together",
         {{"a", ObjectsTemplate(5, 1)}, {"b", ObjectsTemplate(5, 1)}, {"c", ObjectsTemplate(5, 1)}},
         BundleResult::DataProcessingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [stored, loaded] = StoreAndLoad(testing::crafted::Bundle("spot", c.templates));
        EXPECT_EQ(stored, c.stored);
        if (c.stored == BundleResult::Success) {
            EXPECT_EQ(loaded, BundleResult::Success);
        }
    }
}

TEST_F(BundleLimitsTest, APicturesSizeComesFromItsHeaderAndItsPixelsAreNotDecoded) {
    using testing::crafted::GreyPng;
    // These run at the default limits: 4096 by 4096 is 16,777,216 pixels and passes, while 8192 by
    // 8192 is four times that and fails.
    const struct {
        std::string name;
        std::vector<uint8_t> png;
        BundleResult stored;
    } cases[] = {
        {"a large picture in a small file", GreyPng(4096, 4096), BundleResult::Success},
        // The check reads the chunks and their CRCs, never the compressed pixels.
        {"image data that does not inflate", GreyPng(300, 200, false), BundleResult::Success},
        {"more pixels than the limit", GreyPng(8192, 8192), BundleResult::DataProcessingError},
        {"a side of 0", GreyPng(0, 5), BundleResult::DataProcessingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = testing::crafted::Bundle("spot", {}, {{"bg", c.png}});
        std::string error;
        ASSERT_EQ(BundleCache::Store(Key("spot"), Crc32(bytes), bytes, &error), c.stored) << error;
        // A refused picture leaves nothing in the cache to load.
        if (c.stored != BundleResult::Success) continue;
        const BundleLoad::Outcome loaded = BundleCache::Load(Key("spot"), Crc32(bytes));
        ASSERT_EQ(loaded.result, BundleResult::Success) << loaded.error;
        const auto size = PngImage::ReadSize(c.png);
        ASSERT_TRUE(size);
        // This holds for the 300 by 200 picture with broken image data as well, so making a sprite
        // and asking its size must not need the pixels.
        EXPECT_EQ(loaded.bundle->LoadSprite("bg")->NativeSize().x, static_cast<float>(size->width));
        EXPECT_EQ(loaded.bundle->LoadSprite("bg")->NativeSize().y, static_cast<float>(size->height));
        BundleCache::Clear();
    }

    // Decoding the pixels, where they are wanted, keeps to the same limit.
    BundleLimits limits;
    // The limit is on the product of the sides and is inclusive: 64 by 64 is 4096 and decodes, 65
    // by 64 is 4160 and is refused.
    limits.maxPicturePixels = 64 * 64;
    BundleLimits::Set(limits);
    EXPECT_TRUE(PngImage::Decode(GreyPng(64, 64)));
    std::string error;
    EXPECT_FALSE(PngImage::Decode(GreyPng(65, 64), &error));
    EXPECT_NE(error.find("over 4096 pixels"), std::string::npos) << error;
    // The size is within the limit here, so it is the broken image data that fails. Storing
    // accepts such a picture; decoding is where the fault comes out.
    EXPECT_FALSE(PngImage::Decode(GreyPng(64, 64, false)));
}

TEST_F(BundleLimitsTest, ACachedFileOverTheDownloadCapIsRefusedUnread) {
    ASSERT_EQ(BundleCache::Store(Key("deco"), deco.Crc(), deco.Bytes()), BundleResult::Success);
    // Grown in place past the cap (a sparse file: no disk is used).
    const fs::path file = *BundleCache::PathOf(Key("deco"));
    // Growing the file leaves its first bytes untouched, so cutting it back to the old length
    // further down restores the stored bundle exactly.
    fs::resize_file(file, BundleLimits{}.maxFileBytes + 1);
    const BundleLoad::Outcome loaded = BundleCache::Load(Key("deco"), deco.Crc());
    EXPECT_EQ(loaded.result, BundleResult::DataProcessingError);
    EXPECT_NE(loaded.error.find("over the cap"), std::string::npos) << loaded.error;

    // Back to its own bytes, with the cap set to exactly their length: it loads; one byte more does not.
    BundleLimits limits;
    limits.maxFileBytes = deco.Bytes().size();
    BundleLimits::Set(limits);
    fs::resize_file(file, deco.Bytes().size());
    EXPECT_EQ(BundleCache::Load(Key("deco"), deco.Crc()).result, BundleResult::Success);
    // The extra byte would also break the checksum. Getting DataProcessingError and not
    // CrcMismatch shows that the size is tested first.
    fs::resize_file(file, deco.Bytes().size() + 1);
    EXPECT_EQ(BundleCache::Load(Key("deco"), deco.Crc()).result, BundleResult::DataProcessingError);
}

}  // namespace
}  // namespace engine::bundle
