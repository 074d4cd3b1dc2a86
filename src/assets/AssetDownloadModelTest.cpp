/*
 * Checks the download screen's calculations without running its flow: the size sum and its text,
 * the tip list and its stepping, and the percentage. They are static functions, so the cases call
 * them directly with small tables. The fixture supplies the English texts and the master tables
 * that some of them read.
 */
#include "assets/AssetDownloadModel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/text/TextManager.h"
#include "assets/AssetDownloadView.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/MasterTables.h"

using masterdata::testing::PlayerLevelRow;

namespace {

// The screen's rules on their own: no frame runs, no window is built.
class AssetDownloadModelTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TextManager::Instance().LoadFromFile("en");
    }
    // Adds texts to the current ones, as a downloaded text table brings the tips.
    static void AddTexts(const nlohmann::ordered_json& texts) {
        // The whole table is handed over, so the current texts are copied first; a key present in
        // both takes the new text.
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        for (const auto& [key, text] : TextManager::Instance().Data()) all[key] = text;
        for (const auto& [key, text] : texts.items()) all[key] = text;
        ASSERT_TRUE(TextManager::Instance().SaveAndUpdate(all.dump(), "en", "en"));
    }
};

// The entry is built from one string joined by dashes; the middle part is the hash by which the
// size table is searched.
AssetBundleManifestInfo Entry(const std::string& name, const std::string& hash) {
    return AssetBundleManifestInfo(name + "-" + hash + "-x");
}

TEST_F(AssetDownloadModelTest, TheSizeSumsTheTableEntriesOfTheListedVersionsInMebibytes) {
    // The third hash is left out of the table on purpose, for the case of a missing version.
    const std::string a(32, 'a'), b(32, 'b'), c(32, 'c');
    AssetBundleDownloader::SizeTable sizes;
    sizes.insert_or_assign(a, 1048576);
    sizes.insert_or_assign(b, 524288);
    struct Case {
        std::string name;
        std::vector<AssetBundleManifestInfo> list;
        std::string shown;
    } cases[] = {
        {"both versions in the table", {Entry("deco", a), Entry("shop", b)}, "1.50"},
        {"a version missing from the table adds nothing", {Entry("deco", a), Entry("spot", c)}, "1.00"},
        {"a version listed twice counts twice", {Entry("shop", b), Entry("shop", b)}, "1.00"},
        {"nothing to download", {}, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body =
            AssetDownloadModel::ConfirmBody(AssetDownloadModel::DownloadSize(c.list, sizes));
        // The expected text is built from a literal such as "1.50", so the rounding to two
        // decimals is checked along with the sum.
        EXPECT_EQ(body, TextManager::Replace(TextManager::Get("ui_asset_confirm_body"), "size", c.shown));
        // Without this, a text lacking the "size" placeholder would make both sides equal and pass
        // with no size shown.
        EXPECT_NE(body.find(c.shown), std::string::npos) << body;
    }
}

TEST_F(AssetDownloadModelTest, TipsStepBothWaysAndWrapAtTheEnds) {
    struct Case {
        int32_t index;
        bool next;
        int32_t after;
    } cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 0}, {0, false, 2}, {2, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.next ? " next" : " previous"));
        EXPECT_EQ(AssetDownloadModel::StepTipIndex(c.index, 3, c.next), c.after);
    }
    // A single tip steps onto itself: (1 - 1) % 1 = 0.
    EXPECT_EQ(AssetDownloadModel::StepTipIndex(0, 1, false), 0);
}

TEST_F(AssetDownloadModelTest, TheTipsAreTheTextsOfTheFirstRowOfThePlayersLevel) {
    playerdata_testing::FillMasterData();
    // Level 2 has two rows, to show that the first one wins; level 1 has a row without tips.
    playerdata_testing::Master().PlayerLevel = playerdata_testing::Table<PlayerLevelMaster>(
        {PlayerLevelRow{.id = 1, .level = 1, .max_heart = 5},
         PlayerLevelRow{.id = 2, .level = 2, .max_heart = 6, .required_xp = 100, .tips_ids = {3, 1}},
         PlayerLevelRow{.id = 3, .level = 2, .max_heart = 6, .required_xp = 100, .tips_ids = {2}}});
    AddTexts({{"tips_1", "Tap the sparkles."}, {"tips_3", "Hearts come back over time."}});
    // The ids are 3 and 1, so the texts come in that order and not sorted by id.
    EXPECT_EQ(AssetDownloadModel::BuildTips(2),
              (std::vector<std::string>{"Hearts come back over time.", "Tap the sparkles."}));
    EXPECT_TRUE(AssetDownloadModel::BuildTips(1).empty());
    // Level 9 has no row at all, which gives the same empty list as a row without tips.
    EXPECT_TRUE(AssetDownloadModel::BuildTips(9).empty());
}

TEST_F(AssetDownloadModelTest, ThePercentIsTruncatedAndKeptWithinRange) {
    // Half of the second of three is (1 + 0.5) / 3 = 0.5, hence 50. Past the end the ratio is (5 +
    // 1) / 3 = 2 and is held at 100; before the start it is negative and held at 0. With no
    // entries there is nothing to divide by, and 0 is expected.
    struct Case {
        std::string name;
        AssetDownloadProgress progress;
        int32_t percent;
    } cases[] = {
        {"half-way through the second of three", {3, 1, 0.5f}, 50},
        {"truncated, not rounded", {3, 1, 0.99f}, 66},
        {"the end", {3, 2, 1}, 100},
        {"a record past the end", {3, 5, 1}, 100},
        {"a record before the start", {3, 0, -2}, 0},
        {"a record of no entries", {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetDownloadView::ProgressPercent(c.progress), c.percent);
    }
}

}  // namespace
