/*
 * Checks the saved bundle state from server list to download decision, load order and stored
 * record. The tests feed it through two inputs, the list of a server reply and the records of
 * finished downloads, and then ask which listed versions have no matching record. Small helpers
 * build file names and versions in the form the list accepts, so a test spells out only the digits
 * that matter to it. The tests that go through "ab.pbs" load the record and call Initialize()
 * before they look at its manifests, because the stored form holds only their file names.
 */
#include "playerdata/assets/AssetBundleSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/codec/MessagePackWriter.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "net/AppEnvironment.h"
#include "playerdata/assets/AssetBundleName.h"
#include "playerdata/testing/SaveRecordFixture.h"
#include "store/LocalData.h"

namespace {

// The stamp is set explicitly because it steers the update: 0 keeps the stored one, and a changed
// one makes even an empty list worth saving.
Tarka::Definition::Asset List(std::vector<std::string> values, int32_t updatedAt) {
    Tarka::Definition::Asset asset;
    asset.values = std::move(values);
    asset.updated_at = updatedAt;
    return asset;
}

// Keeps order and repeats, so a comparison also checks the sequence and a bundle named twice.
std::vector<std::string> Names(const AssetBundleSave::ManifestList& list) {
    std::vector<std::string> names;
    for (const auto& manifest : list) names.push_back(manifest.AssetBundleName);
    return names;
}

// A version of 32 hexadecimal digits ending in the given ones, and the list file name of that version.
std::string V(const std::string& tail) {
    // The tail may have at most 32 characters: beyond that the unsigned subtraction wraps round
    // and std::string throws on the length.
    return std::string(32 - tail.size(), '0') + tail;
}
std::string F(const std::string& name, const std::string& tail) {
    // F("deco", "aa") gives "deco-", thirty zeros, then "aa-1".
    return name + "-" + V(tail) + "-1";
}

// The version goes in as given, without padding, so a record meant to match a name made by F()
// must be passed V() of the same digits.
AssetBundleInfo Downloaded(const std::string& name, const std::string& hash,
                           std::vector<std::string> dependency = {}) {
    return AssetBundleInfo(name, hash, 1, std::move(dependency));
}

class AssetBundleSaveTest : public playerdata::testing::SaveRecordFixture {
protected:
    // Lists each file name and records it downloaded under the same version.
    void Have(const std::vector<std::string>& fileNames) {
        // Stamp 0 leaves the stamp of the state untouched.
        state.UpdateManifestFromApiResponse(List(fileNames, 0));
        for (const auto& fileName : fileNames) {
            const AssetBundleManifestInfo manifest(fileName);
            // The version comes from the listed file name itself, so the bundle counts as current.
            // The record has no dependencies; a test that needs some records the bundle again over
            // this one.
            state.AddDownloadedAssetBundle(manifest,
                                           Downloaded(manifest.AssetBundleName, manifest.AssetHash));
        }
    }

    AssetBundleSave state;
};

TEST(AssetBundleManifestInfoTest, TheFileNameGivesTheBundleNameAndVersion) {
    // The name ends at the first "-" and the version lies between the first and the second.
    // Parsing alone sets no length for the version, so "ff" is accepted here; the rule of 32
    // digits is applied when a list is taken or a saved record is initialized.
    const struct {
        const char* fileName;
        const char* name;
        const char* hash;
        bool level;
    } cases[] = {
        {"deco-0123abcd-x", "deco", "0123abcd", false},
        {"spot_background_7-ff-1-2", "spot_background_7", "ff", true},
        {"deco-0123abcd", "deco", "", false},  // no second "-": no version
        {"deco", "", "", false},
        {"-a-", "", "a", false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        const AssetBundleManifestInfo manifest(c.fileName);
        EXPECT_EQ(manifest.AssetBundleName, c.name) << c.fileName;
        EXPECT_EQ(manifest.AssetHash, c.hash) << c.fileName;
        EXPECT_EQ(manifest.IsLevelAsset(), c.level) << c.fileName;
    }
}

TEST(AssetBundleNameTest, PuzzleItemsComeTwentyFiveToABundle) {
    // Up to 10000 the key is the id divided by 25, rounded down: 9999 gives 399. Above it the
    // count restarts with "d_" from 10000, so 10001 gives 0 and 10025 gives 1. The id 10000 itself
    // still belongs to the first series.
    const struct {
        int32_t id;
        const char* key;
    } cases[] = {{0, "0"},       {24, "0"},      {25, "1"},      {9999, "399"},
                 {10000, "400"}, {10001, "d_0"}, {10025, "d_1"}, {10050, "d_2"}};
    for (const auto& c : cases) EXPECT_EQ(Nimbel::AssetBundleName::PuzzleItemGroupKey(c.id), c.key) << c.id;
    EXPECT_EQ(Nimbel::AssetBundleName::GetPuzzleItem(25), "spot_puzzleitems_1");
    // The id 12 leaves no trace in this name, whereas the location skin below carries its id.
    EXPECT_EQ(Nimbel::AssetBundleName::GetCharacterStand(12), "character_stand");
    EXPECT_EQ(Nimbel::AssetBundleName::LocationSkin(3), "location_skin_3");
}

TEST_F(AssetBundleSaveTest, TheServersListReplacesEntriesByNameAndKeepsTheRest) {
    EXPECT_TRUE(state.UpdateManifestFromApiResponse(List({F("deco", "0123abcd")}, 5)));
    ASSERT_NE(state.NewManifests().get("deco"), nullptr);
    EXPECT_EQ(state.NewManifests().get("deco")->AssetHash, V("0123abcd"));
    EXPECT_EQ(state.UpdatedAt(), 5);
    EXPECT_TRUE(
        state.UpdateManifestFromApiResponse(List({F("deco", "0123abcd")}, 5)));  // a list is never "nothing"
    EXPECT_EQ(state.NewManifests().size(), 1u);

    // With nothing listed, only the stamp can make the result true: 5 equals the stored stamp, and
    // the 6 of the next call does not.
    EXPECT_FALSE(state.UpdateManifestFromApiResponse(List({}, 5)));
    EXPECT_TRUE(state.UpdateManifestFromApiResponse(List({}, 6)));
    EXPECT_EQ(state.UpdatedAt(), 6);
    EXPECT_TRUE(state.UpdateManifestFromApiResponse(List({F("shop", "aa"), F("deco", "bb")}, 0)));
    EXPECT_EQ(state.UpdatedAt(), 6);  // stamp 0 keeps the stored one
    std::vector<std::string> order;
    for (const auto& [name, manifest] : state.NewManifests())
        order.push_back(name + ":" + manifest.AssetHash);
    // "deco" was in the map before "shop" arrived, yet it comes last: a replaced entry moves to
    // the end instead of keeping its old place.
    EXPECT_EQ(order, (std::vector<std::string>{"shop:" + V("aa"), "deco:" + V("bb")}));

    Tarka::Definition::Asset noValues;  // no list at all reads as an empty one
    // The same stamp as the stored one, so that the missing list alone decides the result.
    noValues.updated_at = 6;
    EXPECT_FALSE(state.UpdateManifestFromApiResponse(noValues));
}

TEST_F(AssetBundleSaveTest, FileNamesThatCannotBecomeAddressesOrCachePathsAreSkipped) {
    engine::LogCapture log;
    const std::string v = V("ab");
    // Each name but the last breaks one rule: a path separator or control character in a part, a
    // version of 31, 33 or no digits, a "g" among the digits, or an empty name. The last shows
    // that the text after the version need not be a number. The call still returns true, and the
    // stamp is taken although entries were skipped.
    EXPECT_TRUE(state.UpdateManifestFromApiResponse(
        List({"../etc-" + v + "-1", "deco/x-" + v + "-1", "shop-" + v + "-a/b", "map\\x-" + v + "-1",
              "ctl\n-" + v + "-1", "deco-" + v.substr(1) + "-1", "deco-" + v + "0-1",
              "deco-" + std::string(31, '0') + "g-1", "deco--1", "-" + v + "-1",
              "spot_background_1-" + v + "-manifest.json"},
             4)));
    std::vector<std::string> listed;
    for (const auto& [name, manifest] : state.NewManifests()) listed.push_back(manifest.FileName);
    EXPECT_EQ(listed, std::vector<std::string>{"spot_background_1-" + v + "-manifest.json"});
    EXPECT_EQ(state.UpdatedAt(), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skipped"));
}

TEST_F(AssetBundleSaveTest, ABundleNeedsADownloadUntilItsListedVersionIsInTheCache) {
    state.UpdateManifestFromApiResponse(
        List({F("deco", "aa"), F("shop", "bb"), F("spot_background_7", "cc"), "icon_player--1"}, 1));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo(F("deco", "aa")), Downloaded("deco", V("aa")));
    // The manifest says "bb" but the record says "b0". The manifest only supplies the name to file
    // under; the version compared later is the record's.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo(F("shop", "bb")), Downloaded("shop", V("b0")));

    EXPECT_FALSE(state.NeedDownloadAssetBundle(*state.NewManifests().get("deco"), false));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(*state.NewManifests().get("shop"), false));
    const AssetBundleManifestInfo& level = *state.NewManifests().get("spot_background_7");
    // The level bundle has no download record at all, so the flag alone separates this answer from
    // the next.
    EXPECT_FALSE(state.NeedDownloadAssetBundle(level, false));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(level, true));
    // A listing without a version is not taken at all.
    EXPECT_EQ(state.NewManifests().get("icon_player"), nullptr);
    // "deco" is current and the missing level bundle is left out, which leaves the outdated
    // "shop".
    EXPECT_EQ(Names(state.GetAssetListNeedToDownload()), (std::vector<std::string>{"shop"}));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(false));

    // Replaces the "b0" record of the same name, which makes "shop" current.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo(F("shop", "bb")), Downloaded("shop", V("bb")));
    // A download can be recorded before its bundle is listed; the listing that follows then finds
    // it current.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo(F("icon_player", "dd")),
                                   Downloaded("icon_player", V("dd")));
    state.UpdateManifestFromApiResponse(List({F("icon_player", "dd")}, 1));
    EXPECT_FALSE(state.NeedDownloadAssetBundle(false));
    // The earlier listing of "spot_background_7" survived the shorter list above and is still not
    // downloaded.
    EXPECT_TRUE(state.NeedDownloadAssetBundle(true));
}

TEST_F(AssetBundleSaveTest, AVersionIsTheSameWhateverTheCaseOfItsDigits) {
    const std::string lower = "0123456789abcdef0123456789abcdef";
    std::string upper = lower;
    std::ranges::transform(upper, upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    // The last row differs only in its first digit, "0" against "f", so a comparison that dropped
    // the upper half of the 128 bits would fail it.
    const struct {
        std::string listed;
        std::string downloaded;
        bool needed;
    } cases[] = {
        {upper, lower, false},
        {lower, upper, false},
        {upper, upper, false},
        {upper, "f" + lower.substr(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed + " against " + c.downloaded);
        // A fresh state for each row, since a record left by one row would otherwise still be
        // there for the next.
        AssetBundleSave bundles;
        bundles.UpdateManifestFromApiResponse(List({"deco-" + c.listed + "-1"}, 1));
        bundles.AddDownloadedAssetBundle(*bundles.NewManifests().get("deco"),
                                         Downloaded("deco", c.downloaded));
        EXPECT_EQ(bundles.NeedDownloadAssetBundle(false), c.needed);
        EXPECT_EQ(bundles.GetAssetListNeedToDownload().size(), c.needed ? 1u : 0u);
    }
}

TEST_F(AssetBundleSaveTest, SavedEntriesThatTheServersListWouldRefuseAreDroppedWhenRead) {
    // [downloaded records, stamp, listed bundles] as a tampered "ab.pbs" holds them.
    const std::string v = V("ab");
    // The record is written by hand because UpdateManifestFromApiResponse() would skip these
    // listings before they reached the state.
    engine::codec::MessagePackWriter writer;
    writer.WriteArrayHeader(3);
    // The key and the name inside the record are separate arguments, so that an entry can be filed
    // under a name that is not its own.
    auto record = [&](const std::string& key, const std::string& name, const std::string& hash,
                      std::vector<std::string> dependency) {
        writer.WriteString(key);
        writer.WriteMapHeader(4);
        writer.WriteString("name");
        writer.WriteString(name);
        writer.WriteString("asset_hash");
        writer.WriteString(hash);
        writer.WriteString("crc");
        writer.WriteUInt(1);
        writer.WriteString("dependency");
        writer.WriteArrayHeader(dependency.size());
        for (const auto& entry : dependency) writer.WriteString(entry);
    };
    // The count must equal the number of record() calls below, or the reader would take the stamp
    // for a key or an entry for the stamp.
    writer.WriteMapHeader(5);
    record("../x", "../x", v, {});
    record("a/b", "a/b", v, {});
    // The one record that stays, though two of its three dependencies are dropped from it.
    record("deco", "deco", v, {"shop", "../up", "a/b"});
    record("icon_player", "shop", v, {});  // filed under another bundle's name
    record("shop", "shop", "12", {});      // no version
    writer.WriteInt(3);
    // A listed bundle is stored as its file name alone, in an array of one; its name and version
    // are derived again after reading.
    auto listed = [&](const std::string& key, const std::string& fileName) {
        writer.WriteString(key);
        writer.WriteArrayHeader(1);
        writer.WriteString(fileName);
    };
    writer.WriteMapHeader(5);
    listed("deco/x", "deco/x-" + v + "-1");
    listed("..", "..-" + v + "-1");
    listed("shop", "shop-" + v + "-1");
    listed("spot", "shop-" + v + "-1");  // filed under another bundle's name
    listed("deco", "deco-12-1");
    // Decoding and saving must carry the bad entries through unchanged, because the warnings
    // expected below count them after the file is read back.
    ASSERT_TRUE(Nimbel::LocalData::Save(
        engine::codec::Serializer::Deserialize<AssetBundleSave>(writer.Data()), "ab.pbs"));

    engine::LogCapture log;
    auto loaded = Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs");
    loaded.Initialize();
    std::vector<std::string> downloaded;
    for (const auto& [name, info] : loaded.DownloadedAssets()) downloaded.push_back(name);
    EXPECT_EQ(downloaded, std::vector<std::string>{"deco"});
    // Dependencies follow the name rule too: "../up" and "a/b" are gone, while "shop" stays
    // although its own record was dropped.
    EXPECT_EQ((*loaded.DownloadedAssets().get("deco"))->dependency, std::vector<std::string>({"shop"}));
    std::vector<std::string> manifests;
    for (const auto& [name, manifest] : loaded.NewManifests()) manifests.push_back(manifest.FileName);
    EXPECT_EQ(manifests, std::vector<std::string>{"shop-" + v + "-1"});
    EXPECT_EQ(loaded.UpdatedAt(), 3);
    // Four of five: "../x", "a/b", the record under "icon_player" and the "shop" without a full
    // version. The dropped dependencies are not in this count.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "4 saved downloaded records"));
    // "deco" is among these four because of its version "12", while its downloaded record stays:
    // the two maps are checked separately.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "4 saved listed bundles"));
}

TEST_F(AssetBundleSaveTest, ASpotNeedsItsOwnBundlesOrElseTheirMissingDependencies) {
    // Makes all three current first; the calls below record two of them again with dependencies.
    Have({F("spot_background_7", "aa"), F("spot_levellayout_7", "bb"), F("spot_puzzleitems_0", "cc")});
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo(F("spot_background_7", "aa")),
                                   Downloaded("spot_background_7", V("aa"), {"spot_puzzleitems_0"}));
    state.AddDownloadedAssetBundle(
        AssetBundleManifestInfo(F("spot_levellayout_7", "bb")),
        Downloaded("spot_levellayout_7", V("bb"), {"spot_puzzleitems_0", "unlisted"}));
    // "unlisted" has no manifest to download from, so it does not appear as missing.
    EXPECT_TRUE(state.GetSpotAssetListNeedToDownload(7).empty());

    // The level layout has a new version: only that bundle.
    state.UpdateManifestFromApiResponse(List({F("spot_levellayout_7", "b2")}, 2));
    // The recorded dependencies still belong to version "bb", and they are looked at only once
    // both of the spot's own bundles are current.
    EXPECT_EQ(Names(state.GetSpotAssetListNeedToDownload(7)), std::vector<std::string>{"spot_levellayout_7"});

    // Both are current and a shared dependency has a new version: it is named once per bundle.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo(F("spot_levellayout_7", "b2")),
                                   Downloaded("spot_levellayout_7", V("b2"), {"spot_puzzleitems_0"}));
    state.UpdateManifestFromApiResponse(List({F("spot_puzzleitems_0", "c2")}, 3));
    EXPECT_EQ(Names(state.GetSpotAssetListNeedToDownload(7)),
              (std::vector<std::string>{"spot_puzzleitems_0", "spot_puzzleitems_0"}));
    EXPECT_TRUE(state.GetSpotAssetListNeedToDownload(8).empty());  // a spot neither list knows
}

TEST_F(AssetBundleSaveTest, TheLoadListHoldsEachDependencyOnceAndEndsOnCycles) {
    // Dereferences the name, so each record in the list must have one.
    auto names = [](const std::vector<std::shared_ptr<const AssetBundleInfo>>& list) {
        std::vector<std::string> out;
        for (const auto& info : list) out.push_back(*info->name);
        return out;
    };
    // The short version "1" is enough here, since the walk goes by name and compares no versions.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("a-1-1"), Downloaded("a", "1", {"b", "c"}));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("b-1-1"), Downloaded("b", "1", {"c"}));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("c-1-1"), Downloaded("c", "1"));
    EXPECT_EQ(names(state.CreateAssetBundleList({"a"})), (std::vector<std::string>{"a", "b", "c"}));
    // "c" was reached through the argument list, so it is not repeated when "a" leads to it again.
    EXPECT_EQ(names(state.CreateAssetBundleList({"missing", "c", "a"})),
              (std::vector<std::string>{"c", "a", "b"}));

    // Closes the cycle a, b, c, a and adds a dependency that has no record.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("c-1-1"), Downloaded("c", "1", {"a", "gone"}));
    EXPECT_EQ(names(state.CreateAssetBundleList({"b"})), (std::vector<std::string>{"b", "c", "a"}));
}

// A walk that called itself for each link would nest 100,000 calls and could exhaust the stack, so
// the walk has to keep its pending bundles on the heap.
TEST_F(AssetBundleSaveTest, ALoadListFollowsAChainAsDeepAsTheSavedStateHolds) {
    // Each bundle depends on the next; the last one leads back to the first.
    constexpr int depth = 100000;
    auto name = [](int i) { return "b" + std::to_string(i); };
    for (int i = 0; i < depth; ++i) {
        // The remainder turns the last link round: bundle 99999 depends on bundle 0.
        state.AddDownloadedAssetBundle(AssetBundleManifestInfo(name(i) + "-1-1"),
                                       Downloaded(name(i), "1", {name((i + 1) % depth)}));
    }
    const auto list = state.CreateAssetBundleList({name(0)});
    // The exact size shows both that no link was lost and that the way back to the first bundle
    // added nothing.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(depth));
    for (int i : {0, 1, depth / 2, depth - 1}) EXPECT_EQ(*list[static_cast<std::size_t>(i)]->name, name(i));
}

TEST_F(AssetBundleSaveTest, TheStateKeepsTheFileNamesAndDerivesTheRestAfterLoading) {
    state.UpdateManifestFromApiResponse(List({F("deco", "0123abcd")}, 9));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo(F("deco", "0123abcd")),
                                   Downloaded("deco", V("0123abcd"), {"shop"}));
    ASSERT_TRUE(state.Save());

    auto loaded = Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs");
    // Needed before the comparisons below: until then the manifests have not had their names and
    // versions derived from the file names.
    loaded.Initialize();
    EXPECT_EQ(loaded.UpdatedAt(), 9);
    EXPECT_EQ(*loaded.NewManifests().get("deco"), AssetBundleManifestInfo(F("deco", "0123abcd")));
    EXPECT_EQ(**loaded.DownloadedAssets().get("deco"), Downloaded("deco", V("0123abcd"), {"shop"}));
    // "deco" depends on "shop", which is neither listed nor downloaded, but this check goes
    // through the listed bundles only.
    EXPECT_FALSE(loaded.NeedDownloadAssetBundle(false));

    loaded.ResetUpdatedAt();
    // Reads the file again without a call to Save() in between, so the 0 can only come from
    // ResetUpdatedAt() itself.
    EXPECT_EQ(Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs").UpdatedAt(), 0);  // saved at once
}

TEST_F(AssetBundleSaveTest, AddressesFollowTheCurrentAssetRoot) {
    // Loads the environment before the asset root is read; the expected addresses are built from
    // that root, so the test holds for whichever one is configured.
    Tarka::Network::AppEnvironment::LoadFromSettings();
    const AssetBundleInfo info = Downloaded("deco", "01");
    EXPECT_EQ(info.LocalUri(), "deco-01");
    EXPECT_EQ(info.Uri(), Tarka::Network::AppEnvironment::AssetRoot() + "/deco-01");
    // A manifest's address keeps the whole file name with its "-x" ending, where a downloaded
    // record's stops after the version.
    EXPECT_EQ(AssetBundleManifestInfo("deco-01-x").URI(),
              Tarka::Network::AppEnvironment::AssetRoot() + "/deco-01-x");
}

}  // namespace
