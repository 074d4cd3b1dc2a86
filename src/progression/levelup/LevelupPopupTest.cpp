#include "progression/levelup/LevelupPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "progression/testing/ProgressionScreenFixture.h"

namespace {

using RewardType = LevelupRewardData::RewardType;

class LevelupPopupTest : public progression_testing::ProgressionScreenFixture {
protected:
    // A popup from the template, off the stack, for its rows alone.
    LevelupPopup& Loose() {
        auto* popup = GetEngine().Instantiate<LevelupPopup>(Nimbel::UI::GlobalCanvas::Prefabs().LevelupPlayerDialog,
                                                            &Stack().GetTransform());
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static LevelupPopup* Top() { return dynamic_cast<LevelupPopup*>(Stack().Top()); }
    static std::vector<bool> RowsShown(const LevelupPopup& popup) {
        std::vector<bool> shown;
        for (const auto& row : popup.GetParts().rewards) shown.push_back(row->GetGameObject().ActiveSelf());
        return shown;
    }
    static const LevelupReward& Row(const LevelupPopup& popup, size_t i) { return *popup.GetParts().rewards.at(i); }
    // Runs until the task ends, and gives its result.
    template <class T>
    bool Ended(const engine::Task<T>& task) {
        return RunUntil([&] { return task.IsCompleted(); }, 240);
    }
};

// Only an item received shows its count; the resident's rewards that are no item hide the icon; a type
// the popup does not know has no text. Every row holds its item, and a centring row sizes its block of
// icon and text to the text.
TEST_F(LevelupPopupTest, EachRowTypeShowsItsTextIconAndCount) {
    const struct {
        int32_t type;
        const char* key;
        bool icon;
        bool count;
    } cases[] = {
        {0, "ui_levelup_reward_item", true, true},
        {1, "ui_levelup_reward_material", true, false},
        {2, "ui_levelup_reward_recover", true, false},
        {3, "ui_levelup_reward_heart", true, false},
        {4, "ui_levelup_reward_character_emote", false, false},
        {5, "ui_levelup_reward_character_profile", false, false},
        {6, "ui_levelup_reward_character_map", false, false},
        {7, nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        LevelupPopup& popup = Loose();
        const ItemData item{ItemType::Material, 3, 4};
        popup.SetRewards(LevelupRewardData(static_cast<RewardType>(c.type), item));
        const LevelupReward::Parts& row = Row(popup, 0).GetParts();
        const engine::Text& text = *row.text;
        EXPECT_EQ(text.GetText(), c.key ? TextManager::Get(c.key) : "");
        EXPECT_EQ(row.icon->GetGameObject().ActiveSelf(), c.icon);
        EXPECT_EQ(row.icon->GetParts().textBase->ActiveSelf(), c.count);
        EXPECT_EQ(row.icon->Item(), item) << "the item is set, shown or not";

        ASSERT_TRUE(row.centering);
        const auto* textRect = engine::RectTransform::Of(text.GetGameObject());
        const auto* block = engine::RectTransform::Of(text.GetTransform().Parent()->GetGameObject());
        if (!c.icon) {
            EXPECT_EQ(textRect->AnchoredPosition(), (engine::Vector2{0, 0}));
        }
        EXPECT_FLOAT_EQ(block->GetRect().width, text.PreferredWidth() + textRect->AnchoredPosition().x);
        EXPECT_FLOAT_EQ(block->GetRect().height, 80) << "the height stays";
        GetEngine().Destroy(popup.GetGameObject());
    }
}

// The rows are the template's three: entries beyond them are not shown, rows beyond the entries hide.
TEST_F(LevelupPopupTest, TheTemplatesRowsShowTheFirstEntriesAndHideTheRest) {
    const LevelupRewardData heart{RewardType::RecoverHeart, {ItemType::Heart, 0, 1}};
    const LevelupRewardData ruby{RewardType::GetItem, {ItemType::Ruby, 0, 20}};
    LevelupPopup& four = Loose();
    EXPECT_EQ(RowsShown(four), (std::vector<bool>{false, false, false})) << "hidden when it wakes";
    four.SetRewards({heart, ruby, heart, ruby});
    EXPECT_EQ(RowsShown(four), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Row(four, 2).GetParts().icon->Item(), heart.Item);
    LevelupPopup& one = Loose();
    one.SetRewards(ruby);
    EXPECT_EQ(RowsShown(one), (std::vector<bool>{true, false, false}));
}

// The three popups: the spot's with the drop its new level adds (when it adds one), its name and icon;
// the player's with the rows it is given and the template's picture; the resident's with its stand.
TEST_F(LevelupPopupTest, ThePopupsShowTheirTitlesPicturesLevelsAndRows) {
    ShipPictures("Tutorial", {"spot_7", "12"});
    spotDrops.drops[{5, 1, 2}] = ItemData{ItemType::Material, 8, 1};

    engine::Task<UIDialogResult> spot = LevelupPopup::ShowStageLevelUpAsync(5, 1, 2, 7);
    LevelupPopup* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParts().title->GetText(), Word::SpotName(5).Name.value_or(""));
    EXPECT_EQ(popup->GetParts().levelText->GetParts().from->GetText(),
              TextManager::ReplaceWithKey("ui_level", "level", 1));
    EXPECT_EQ(popup->GetParts().levelText->GetParts().to->GetText(),
              TextManager::ReplaceWithKey("ui_level", "level", 2));
    EXPECT_EQ(NameOf(popup->GetParts().mainImage->GetSprite()), "spot_7");
    EXPECT_EQ(RowsShown(*popup), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(popup->Rewards(),
              (std::vector<LevelupRewardData>{{RewardType::UnlockItem, {ItemType::Material, 8, 1}}}));
    PressBack();
    ASSERT_TRUE(Ended(spot));

    engine::Task<UIDialogResult> same = LevelupPopup::ShowStageLevelUpAsync(5, 2, 3, 7);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(RowsShown(*Top()), (std::vector<bool>{false, false, false})) << "no new drop, no row";
    PressBack();
    ASSERT_TRUE(Ended(same));

    const std::vector<LevelupRewardData> rows{{RewardType::RecoverHeart, {ItemType::Heart, 0, 1}},
                                              {RewardType::GetItem, {ItemType::Ruby, 0, 20}}};
    engine::Task<UIDialogResult> player = LevelupPopup::ShowPlayerLevelUpAsync(3, 4, rows);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->GetParts().title->GetText(), TextManager::Get("ui_levelup_user"));
    EXPECT_EQ(Top()->GetParts().mainImage->GetSprite(), nullptr) << "the template's picture stays";
    EXPECT_EQ(RowsShown(*Top()), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Row(*Top(), 1).GetParts().icon->GetParts().count->GetText(), "x20");
    PressBack();
    ASSERT_TRUE(Ended(player));

    engine::Task<UIDialogResult> resident = LevelupPopup::ShowCharacterLevelUpAsync(
        12, {{RewardType::CharacterProfile, ItemData::Empty}, {RewardType::CharacterMap, ItemData::Empty}}, 1,
        2);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->GetParts().title->GetText(), TextManager::Get("ui_levelup_friendship"));
    EXPECT_EQ(NameOf(Top()->GetParts().mainImage->GetSprite()), "12");
    EXPECT_FALSE(Row(*Top(), 0).GetParts().icon->GetGameObject().ActiveSelf()) << "texts only";
    EXPECT_FALSE(Row(*Top(), 1).GetParts().icon->GetGameObject().ActiveSelf());
    PressBack();
    ASSERT_TRUE(Ended(resident));
}

// OK answers Ok once, however often it is pressed; the popup leaves the stack after its hide; a popup
// destroyed while it comes in ends its caller's wait as cancelled.
TEST_F(LevelupPopupTest, OkClosesOnceAndADestroyedPopupCancelsTheWait) {
    engine::Task<UIDialogResult> shown = LevelupPopup::ShowPlayerLevelUpAsync(1, 2, {});
    FinishAnimations();
    const std::string ok = ButtonPath("LevelupPlayerDialog", "Ok");
    ASSERT_TRUE(input.ClickButton(ok));
    (void)input.ClickButton(ok);
    EXPECT_FALSE(shown.IsCompleted()) << "it waits for the hide";
    EXPECT_FALSE(Stack().Empty());
    ASSERT_TRUE(Ended(shown));
    EXPECT_EQ(shown.Result(), UIDialogResult::Ok);
    EXPECT_TRUE(Stack().Empty());

    engine::Task<UIDialogResult> gone = LevelupPopup::ShowPlayerLevelUpAsync(1, 2, {});
    RunFrames(2);
    Stack().Clear();
    ASSERT_TRUE(Ended(gone));
    EXPECT_EQ(gone.Status(), engine::TaskStatus::Canceled);
}

}  // namespace
