/*
 * Checks the exact strings Word builds against the English test texts, plus one test that switches
 * to Japanese. The fixture loads English before each test, so the switch does not carry over into
 * the next one. Several tests hold a returned reference across a later call, because the
 * overwriting of the shared NameData and DialogText is itself part of the tested behaviour. The
 * expected strings live in the test data, so a change there must be matched here.
 */
#include "app/text/Word.h"

#include <gtest/gtest.h>

#include "app/text/TextManager.h"
#include "app/time/DateUtil.h"
#include "engine/platform/Resources.h"
#include "engine/testing/EngineFixture.h"

namespace {

class WordTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The resource root is set before the load, so that the English texts come from the test
        // data directory.
        engine::Resources::SetRoot(GAME_TESTDATA_DIR);
        TextManager::Instance().LoadFromFile("en");
    }
};

TEST_F(WordTest, SharedNameDataShowsTheLastCall) {
    Word::NameData& spot = Word::SpotName(3);
    EXPECT_EQ(spot.Name, "Lighthouse");
    Word::NameData& location = Word::LocationName(1);
    // Both references name one object, so the checks below read the location's texts through
    // `spot`.
    EXPECT_EQ(&spot, &location);
    EXPECT_EQ(spot.Name, "Old Harbour");
    EXPECT_EQ(spot.Description, "Ships and nets");

    EXPECT_EQ(Word::QuestName(4).Name, "Find the key");
    // Read through the older reference: the quest lookup above has already replaced "Ships and
    // nets".
    EXPECT_EQ(location.Description, "");
    EXPECT_EQ(Word::GetNameData("item_ruby", "item_heart").Description, "Heart");

    // Missing entries show their keys.
    Word::NameData& skin = Word::LocationSkinName(2);
    EXPECT_EQ(skin.Name, "location_skin_name_2");
    EXPECT_EQ(skin.Description, "location_skin_desc_2");
    // The id goes into the key as plain decimal, sign included.
    EXPECT_EQ(Word::PuzzleItemName(-5).Name, "puzzle_item_name_-5");
    EXPECT_EQ(Word::CharacterName(8).Description, "character_profile_8");
}

TEST_F(WordTest, SharedDialogTextKeepsButtonsOfAnEmptyKey) {
    Word::DialogText& first = Word::GetDialogText("ui_lang_change_ja", "ui_ok", "ui_cancel");
    EXPECT_EQ(first.Title, "Switch to Japanese?");
    EXPECT_EQ(first.Body, "The game returns to the title.");
    EXPECT_EQ(first.Ok, "OK");
    EXPECT_EQ(first.Cancel, "Cancel");

    // No body text and no title text give "", not the keys; empty button keys keep the previous texts.
    Word::DialogText& second = Word::GetDialogText("ui_lang_change_en", "", "ui_next");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Title, "Switch to English?");
    EXPECT_EQ(second.Body, "");
    EXPECT_EQ(second.Ok, "OK");
    EXPECT_EQ(second.Cancel, "Next");
    // A missing title gives "" here, while a missing name in a NameData shows its key.
    EXPECT_EQ(Word::GetDialogText("no_dialog", "", "").Title, "");
}

TEST_F(WordTest, ItemNameByKind) {
    struct Case {
        int32_t kind;
        int32_t id;
        // nullopt means the field was not set at all, which differs from a missing text: the last
        // row expects the key itself as its description.
        std::optional<std::string> name;
        std::optional<std::string> description;
    };
    // Kinds 0, 9 and 11 end in the fallback name with no description. Both rows of kind 5 share
    // one description although their ids differ.
    const Case cases[] = {
        {1, 0, "Ruby", std::nullopt},
        {2, 0, "Heart", std::nullopt},
        {3, 2, "Gold ticket", std::nullopt},
        {4, 1, "Hint", "Shows one object"},
        {5, 7, "Plank", "Used to build decorations"},
        {5, 8, "Rope", "Used to build decorations"},
        {6, 5, "Cat icon", std::nullopt},
        {7, 9, "Fountain", std::nullopt},
        {8, 0, "Present", std::nullopt},
        {9, 1, "Invalid item name", std::nullopt},
        {10, 6, "Bakery", std::nullopt},
        {0, 1, "Invalid item name", std::nullopt},
        {11, 1, "Invalid item name", std::nullopt},
        {4, 3, "item_booster_3", "item_booster_desc_3"},
    };
    for (const auto& c : cases) {
        const Word::NameData data = Word::ItemName(c.kind, c.id);
        EXPECT_EQ(data.Name, c.name) << c.kind << "/" << c.id;
        EXPECT_EQ(data.Description, c.description) << c.kind << "/" << c.id;
        const Word::NameData typed = Word::ItemName(static_cast<ItemType>(c.kind), c.id);
        EXPECT_EQ(typed.Name, c.name);
        EXPECT_EQ(typed.Description, c.description);
    }
    // A new object each time, not the shared one.
    const Word::NameData& spot = Word::SpotName(3);
    // Had this call written to the shared object, `spot` would now read "Ruby".
    Word::ItemName(1, 0);
    EXPECT_EQ(spot.Name, "Lighthouse");
}

TEST_F(WordTest, BuildersWithNumbers) {
    EXPECT_EQ(Word::Lv(7), "Lv.7");
    EXPECT_EQ(Word::ShopPurchaseCount(2, 5), "2 of 5 left");
    EXPECT_EQ(Word::ShopCount(3), "x3");
    EXPECT_EQ(Word::ShopBonus(100, 20), "100 + 20 free");
    EXPECT_EQ(Word::ShopPrice(1200), "1200 rubies");
    EXPECT_EQ(Word::ShopCurrencyPrice(99), "$99");
    // A negative count is printed as it is, not clamped to zero.
    EXPECT_EQ(Word::ItemCount(-1), "x-1");
    EXPECT_EQ(Word::ShopDisplay(1), "Best value");
    EXPECT_EQ(Word::ShopDisplay(2), "");
    EXPECT_EQ(Word::LocationTitle(1), "Harbour");
    EXPECT_EQ(Word::ShopItemName(4), "shop_4");
    EXPECT_EQ(Word::DayOfWeek(OpenDayType::Monday), "Mon");
    EXPECT_EQ(Word::DayOfWeek(OpenDayType::Sunday), "Sun");
    // The plain title leaves the placeholder in place; ChallengeDailyTitle fills the same entry in
    // the next test.
    EXPECT_EQ(Word::ChallengeTitle(11), "Play ${X} stages");
}

TEST_F(WordTest, ChallengeDailyTitleFillsSpotAndCounts) {
    EXPECT_EQ(Word::ChallengeDailyTitle(10, 3, 1, 5), "Clear Lighthouse 1/5 times");
    // This entry shows only the count, so the spot and the target 9 leave no trace in the result.
    EXPECT_EQ(Word::ChallengeDailyTitle(11, 3, 2, 9), "Play 2 stages");
    // The spot name came through the shared name object.
    Word::NameData& shared = Word::LocationName(1);
    Word::ChallengeDailyTitle(10, 3, 1, 5);
    EXPECT_EQ(shared.Name, "Lighthouse");
}

TEST_F(WordTest, ChallengeRemainTimeShowsTheLargestUnits) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Each row sits on or near a change of units. Exactly one day still shows its zero hours, 3599
    // s rounds down to 59 minutes, and the 59 minutes of the second row are dropped because days
    // are shown.
    const Case cases[] = {
        {86'400, "1d 0h left"}, {3 * 86'400 + 5 * 3600 + 59 * 60, "3d 5h left"},
        {3600, "1h left"},      {3599, "59m left"},
        {59, "0m left"},        {0, "0m left"},
    };
    for (const auto& c : cases) EXPECT_EQ(Word::ChallengeRemainTime(c.seconds), c.text) << c.seconds;
}

TEST_F(WordTest, DateFromTimeUsesTheLocalizedPattern) {
    UseTimeZone("Asia/Tokyo");
    // The time is 14:07:09 UTC, so Tokyo's nine hours give 23:07; the pattern leaves out the
    // seconds.
    EXPECT_EQ(Word::DateFromTime("ui_date_format", 1'709'647'629), "03/05/2024 23:07");
}

TEST_F(WordTest, TextsFollowTheLoadedLanguage) {
    TextManager::Instance().LoadFromFile("ja");
    EXPECT_EQ(Word::SpotName(3).Name, "灯台");
    // 120 s divides evenly into minutes, so rounding up adds nothing.
    EXPECT_EQ(Nimbel::DateUtil::RemainingTimeToString(120, true), "2分");
}

}  // namespace
