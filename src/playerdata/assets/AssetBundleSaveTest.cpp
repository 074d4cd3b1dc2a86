#include "playerdata/assets/AssetBundleSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PersistentData.h"
#include "net/AppEnvironment.h"
#include "playerdata/assets/AssetBundleName.h"
#include "playerdata/testing/SaveRecordFixture.h"
#include "store/LocalData.h"

namespace {

Tarka::Definition::Asset List(std::vector<std::string> values, int32_t updatedAt) {
    Tarka::Definition::Asset asset;
    asset.values = std::move(values);
    asset.updated_at = updatedAt;
    return asset;
}

std::vector<std::string> Names(const AssetBundleSave::ManifestList& list) {
    std::vector<std::string> names;
    for (const auto& manifest : list) names.push_back(manifest.AssetBundleName);
    return names;
}

AssetBundleInfo Downloaded(const std::string& name, const std::string& hash,
                           std::vector<std::string> dependency = {}) {
    return AssetBundleInfo(name, hash, 1, std::move(dependency));
}

class AssetBundleSaveTest : public playerdata::testing::SaveRecordFixture {
protected:
    // Lists each file name and records it downloaded under the same version.
    void Have(const std::vector<std::string>& fileNames) {
        state.UpdateManifestFromApiResponse(List(fileNames, 0));
        for (const auto& fileName : fileNames) {
            const AssetBundleManifestInfo manifest(fileName);
            state.AddDownloadedAssetBundle(manifest,
                                           Downloaded(manifest.AssetBundleName, manifest.AssetHash));
        }
    }

    AssetBundleSave state;
};

TEST(AssetBundleManifestInfoTest, TheFileNameGivesTheBundleNameAndVersion) {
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
    const struct {
        int32_t id;
        const char* key;
    } cases[] = {{0, "0"},       {24, "0"},      {25, "1"},      {9999, "399"},
                 {10000, "400"}, {10001, "d_0"}, {10025, "d_1"}, {10050, "d_2"}};
    for (const auto& c : cases) EXPECT_EQ(Nimbel::AssetBundleName::PuzzleItemGroupKey(c.id), c.key) << c.id;
    EXPECT_EQ(Nimbel::AssetBundleName::GetPuzzleItem(25), "spot_puzzleitems_1");
    EXPECT_EQ(Nimbel::AssetBundleName::GetCharacterStand(12), "character_stand");
    EXPECT_EQ(Nimbel::AssetBundleName::LocationSkin(3), "location_skin_3");
}

TEST_F(AssetBundleSaveTest, TheServersListReplacesEntriesByNameAndKeepsTheRest) {
    EXPECT_TRUE(state.UpdateManifestFromApiResponse(List({"deco-0123abcd-x"}, 5)));
    ASSERT_NE(state.NewManifests().get("deco"), nullptr);
    EXPECT_EQ(state.NewManifests().get("deco")->AssetHash, "0123abcd");
    EXPECT_EQ(state.UpdatedAt(), 5);
    EXPECT_TRUE(
        state.UpdateManifestFromApiResponse(List({"deco-0123abcd-x"}, 5)));  // a list is never "nothing"
    EXPECT_EQ(state.NewManifests().size(), 1u);

    EXPECT_FALSE(state.UpdateManifestFromApiResponse(List({}, 5)));
    EXPECT_TRUE(state.UpdateManifestFromApiResponse(List({}, 6)));
    EXPECT_EQ(state.UpdatedAt(), 6);
    EXPECT_TRUE(state.UpdateManifestFromApiResponse(List({"shop-aa-1", "deco-bb-1"}, 0)));
    EXPECT_EQ(state.UpdatedAt(), 6);  // stamp 0 keeps the stored one
    std::vector<std::string> order;
    for (const auto& [name, manifest] : state.NewManifests())
        order.push_back(name + ":" + manifest.AssetHash);
    EXPECT_EQ(order, (std::vector<std::string>{"shop:aa", "deco:bb"}));

    Tarka::Definition::Asset noValues;  // no list at all reads as an empty one
    noValues.updated_at = 6;
    EXPECT_FALSE(state.UpdateManifestFromApiResponse(noValues));
}

TEST_F(AssetBundleSaveTest, ABundleNeedsADownloadUntilItsListedVersionIsInTheCache) {
    state.UpdateManifestFromApiResponse(
        List({"deco-aa-1", "shop-bb-1", "spot_background_7-cc-1", "icon_player--1"}, 1));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("deco-aa-1"), Downloaded("deco", "aa"));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("shop-bb-1"),
                                   Downloaded("shop", "BB"));  // case matters

    EXPECT_FALSE(state.NeedDownloadAssetBundle(*state.NewManifests().get("deco"), false));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(*state.NewManifests().get("shop"), false));
    const AssetBundleManifestInfo& level = *state.NewManifests().get("spot_background_7");
    EXPECT_FALSE(state.NeedDownloadAssetBundle(level, false));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(level, true));
    // A listing without a version needs a download whatever version was downloaded before.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("icon_player-ee-1"),
                                   Downloaded("icon_player", "ee"));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(*state.NewManifests().get("icon_player"), false));
    EXPECT_EQ(Names(state.GetAssetListNeedToDownload()), (std::vector<std::string>{"shop", "icon_player"}));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(false));

    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("shop-bb-1"), Downloaded("shop", "bb"));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("icon_player-dd-1"),
                                   Downloaded("icon_player", "dd"));
    state.UpdateManifestFromApiResponse(List({"icon_player-dd-1"}, 1));
    EXPECT_FALSE(state.NeedDownloadAssetBundle(false));
    EXPECT_TRUE(state.NeedDownloadAssetBundle(true));
}

TEST_F(AssetBundleSaveTest, ASpotNeedsItsOwnBundlesOrElseTheirMissingDependencies) {
    Have({"spot_background_7-aa-1", "spot_levellayout_7-bb-1", "spot_puzzleitems_0-cc-1"});
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("spot_background_7-aa-1"),
                                   Downloaded("spot_background_7", "aa", {"spot_puzzleitems_0"}));
    state.AddDownloadedAssetBundle(
        AssetBundleManifestInfo("spot_levellayout_7-bb-1"),
        Downloaded("spot_levellayout_7", "bb", {"spot_puzzleitems_0", "unlisted"}));
    EXPECT_TRUE(state.GetSpotAssetListNeedToDownload(7).empty());

    // The level layout has a new version: only that bundle.
    state.UpdateManifestFromApiResponse(List({"spot_levellayout_7-b2-1"}, 2));
    EXPECT_EQ(Names(state.GetSpotAssetListNeedToDownload(7)), std::vector<std::string>{"spot_levellayout_7"});

    // Both are current and a shared dependency has a new version: it is named once per bundle.
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("spot_levellayout_7-b2-1"),
                                   Downloaded("spot_levellayout_7", "b2", {"spot_puzzleitems_0"}));
    state.UpdateManifestFromApiResponse(List({"spot_puzzleitems_0-c2-1"}, 3));
    EXPECT_EQ(Names(state.GetSpotAssetListNeedToDownload(7)),
              (std::vector<std::string>{"spot_puzzleitems_0", "spot_puzzleitems_0"}));
    EXPECT_TRUE(state.GetSpotAssetListNeedToDownload(8).empty());  // a spot neither list knows
}

TEST_F(AssetBundleSaveTest, TheLoadListHoldsEachDependencyOnceAndEndsOnCycles) {
    auto names = [](const std::vector<std::shared_ptr<const AssetBundleInfo>>& list) {
        std::vector<std::string> out;
        for (const auto& info : list) out.push_back(*info->name);
        return out;
    };
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("a-1-1"), Downloaded("a", "1", {"b", "c"}));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("b-1-1"), Downloaded("b", "1", {"c"}));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("c-1-1"), Downloaded("c", "1"));
    EXPECT_EQ(names(state.CreateAssetBundleList({"a"})), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(names(state.CreateAssetBundleList({"missing", "c", "a"})),
              (std::vector<std::string>{"c", "a", "b"}));

    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("c-1-1"), Downloaded("c", "1", {"a", "gone"}));
    EXPECT_EQ(names(state.CreateAssetBundleList({"b"})), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(AssetBundleSaveTest, TheStateKeepsTheFileNamesAndDerivesTheRestAfterLoading) {
    state.UpdateManifestFromApiResponse(List({"deco-0123abcd-x"}, 9));
    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("deco-0123abcd-x"),
                                   Downloaded("deco", "0123abcd", {"shop"}));
    ASSERT_TRUE(state.Save());

    auto loaded = Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs");
    loaded.Initialize();
    EXPECT_EQ(loaded.UpdatedAt(), 9);
    EXPECT_EQ(*loaded.NewManifests().get("deco"), AssetBundleManifestInfo("deco-0123abcd-x"));
    EXPECT_EQ(**loaded.DownloadedAssets().get("deco"), Downloaded("deco", "0123abcd", {"shop"}));
    EXPECT_FALSE(loaded.NeedDownloadAssetBundle(false));

    loaded.ResetUpdatedAt();
    EXPECT_EQ(Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs").UpdatedAt(), 0);  // saved at once
}

TEST_F(AssetBundleSaveTest, AddressesFollowTheCurrentAssetRoot) {
    Tarka::Network::AppEnvironment::LoadFromSettings();
    const AssetBundleInfo info = Downloaded("deco", "01");
    EXPECT_EQ(info.LocalUri(), "deco-01");
    EXPECT_EQ(info.Uri(), Tarka::Network::AppEnvironment::AssetRoot() + "/deco-01");
    EXPECT_EQ(AssetBundleManifestInfo("deco-01-x").URI(),
              Tarka::Network::AppEnvironment::AssetRoot() + "/deco-01-x");
}

}  // namespace
