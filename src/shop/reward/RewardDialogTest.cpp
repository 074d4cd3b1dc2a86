/*
 * Checks the stage reward preview and the reward dialog against a small set of master data. SetUp
 * links one spot to a stage, a drop group and the dropped items, so an expected list can be
 * followed from row to row. Open shows a dialog through the real UI stack and records its answer
 * in answers; Closed advances the engine until that stack is empty. Tests close one dialog before
 * opening the next, so each starts on an empty stack.
 */
#include "shop/reward/RewardDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "masterdata/ItemMaster.h"
#include "app/screen/UIBuilder.h"
#include "masterdata/SpotDropGroupMaster.h"
#include "masterdata/SpotMaster.h"
#include "masterdata/SpotStageMaster.h"
#include "shop/reward/RewardList.h"
#include "shop/testing/RewardFixture.h"

namespace {

using playerdata_testing::Master;
using playerdata_testing::Table;

// Spot 4 (resident 2, picture "spot_7") with stage 41, whose drop group 9 drops two materials, a present
// and a booster; item rows 1 and 2 are materials 3 and 5, row 3 the present, row 4 booster 2.
class RewardTest : public shop_testing::RewardFixture {
protected:
    static constexpr int32_t SpotId = 4;
    static constexpr int32_t Stage = 41;

    void SetUp() override {
        // The base set-up comes first; the tables assigned after it then stand for the rest of the
        // test.
        RewardFixture::SetUp();
        Master().Spot = Table<SpotMaster>({SpotMaster(SpotId, 1, 0, 0, 0, 1, 7, 0, 2)});
        Master().SpotStage = Table<SpotStageMaster>(
            {SpotStageMaster(Stage, SpotId, 1, {1}, 40, 120, 8, 0, 0, 0, 9, 0, 0)});
        // The last row belongs to group 8, not to the stage's group 9. Were the group ignored,
        // booster 2 would be listed twice.
        Master().SpotDropGroup = Table<SpotDropGroupMaster>(
            {SpotDropGroupMaster(1, 9, 1, 2, 50), SpotDropGroupMaster(2, 9, 3, 1, 50),
             SpotDropGroupMaster(3, 9, 2, 4, 50), SpotDropGroupMaster(4, 9, 4, 1, 10),
             SpotDropGroupMaster(5, 8, 4, 1, 10)});
        Master().Item = Table<ItemMaster>(
            {ItemMaster(1, 5, 3), ItemMaster(2, 5, 5), ItemMaster(3, 8, 1), ItemMaster(4, 4, 2)});
        // The names the lookups are expected to reach: the spot's picture number 7 and the
        // resident's number 2.
        ShipPictures("Tutorial", {"spot_7", "character_icon_2"});
    }

    // Returns once the opening animation has finished. The returned reference is for use only
    // until the dialog has closed.
    RewardDialog& Open(std::function<void(RewardDialog&)> show) {
        RewardDialog& dialog = Stack().Open<RewardDialog>(
            Nimbel::UI::GlobalCanvas::Prefabs().RewardDialog,
            [this](UIDialogResult result) { answers.push_back(result); },
            [&show](RewardDialog& opened) { show(opened); });
        FinishAnimations();
        return dialog;
    }
    bool Closed() {
        // The limit turns a dialog that never leaves the stack into a failed check and not an
        // endless wait.
        return RunUntil([] { return Nimbel::UI::GlobalCanvas::UIStack().Empty(); }, 120);
    }

    // Collects across all dialogs of a test, in the order they answered.
    std::vector<UIDialogResult> answers;
};

TEST_F(RewardTest, AStagePreviewSplitsMaterialsFromOtherDropsAndNamesTheResident) {
    engine::GameObject& root = GetEngine().CreateObject("Preview", &Stack().GetTransform());
    RewardList::Parts parts;
    // Column count and alignment keep their defaults; this test looks at which items are listed,
    // not where they stand.
    const ItemIconList::Parts settings{.iconSize = 100, .iconSizeMulti = 80, .margin = 10};
    parts.materials = &ItemIconList::Create(root, "Materials", {800, 200}, settings);
    parts.others = &ItemIconList::Create(root, "Others", {800, 200}, settings);
    parts.characterIcon = &Nimbel::UI::UIBuilder::ImagePanel(root, "CharacterIcon", {100, 100});
    parts.characterName = &Nimbel::UI::UIBuilder::Label(root, "CharacterName", {300, 60});
    RewardList& list = root.AddComponent<RewardList>(std::move(parts));
    const auto items = [](const ItemIconList& icons) {
        std::vector<ItemData> out;
        for (const DropItemListIcon* cell : icons.Icons()) out.push_back(cell->Item());
        return out;
    };

    list.SetStage(Stage);
    // Follows the drop rows: item row 1 with count 2 is material 3, and item row 2 with count 4 is
    // material 5. The order is that of the drop group's rows.
    EXPECT_EQ(items(*list.GetParts().materials),
              (std::vector<ItemData>{{ItemType::Material, 3, 2}, {ItemType::Material, 5, 4}}));
    // Only the booster is here. The present from item row 3 appears in neither list.
    EXPECT_EQ(items(*list.GetParts().others), (std::vector<ItemData>{{ItemType::Booster, 2, 1}}));
    EXPECT_EQ(list.GetParts().characterName->GetText(), TextManager::Get("character_2"));
    EXPECT_EQ(NameOf(list.GetParts().characterIcon->GetSprite()), "character_icon_2");

    list.SetStage(Stage);
    // Two materials per call make 4, and one other item per call makes 2.
    EXPECT_EQ(list.GetParts().materials->Icons().size(), 4u) << "a second stage adds to the lists";
    EXPECT_EQ(list.GetParts().others->Icons().size(), 2u);
}

// Each variant fills its own part; the spot's picture is its resource_id's spot icon, and a spot without
// a row shows the blank picture.
TEST_F(RewardTest, TheDialogTellsOfAnItemASpotOrASpotWithItsLocation) {
    // Expected names come from the same lookup the dialog uses, so the test does not depend on the
    // wording of the texts.
    const std::string spotName = Word::SpotName(SpotId).Name.value_or("");
    const std::string locationName = Word::LocationName(3).Name.value_or("");

    RewardDialog& item = Open([](RewardDialog& dialog) { dialog.ShowItem({ItemType::Booster, 2, 3}); });
    const RewardDialog::Parts& parts = item.GetParts();
    EXPECT_TRUE(parts.itemReward->ActiveSelf());
    EXPECT_FALSE(parts.spotReward->ActiveSelf());
    EXPECT_EQ(parts.itemDesc->GetText(),
              TextManager::ReplaceWithKey("ui_quest_reward_item", "name",
                                          Word::ItemName(ItemType::Booster, 2).Name.value_or("")));
    EXPECT_EQ(parts.itemIcon->GetParts().count->GetText(), "x3");
    EXPECT_EQ(NameOf(parts.itemIcon->GetParts().icon->Image()->GetSprite()), "clock");
    item.Hide();
    // From here on the dialog has left the stack, so its parts are not read again.
    ASSERT_TRUE(Closed());

    RewardDialog& spot = Open([](RewardDialog& dialog) { dialog.ShowSpot(SpotId); });
    EXPECT_FALSE(spot.GetParts().itemReward->ActiveSelf());
    EXPECT_TRUE(spot.GetParts().spotReward->ActiveSelf());
    EXPECT_EQ(spot.GetParts().spotDesc->GetText(),
              TextManager::ReplaceWithKey("ui_quest_reward_spot", "spot", spotName));
    EXPECT_EQ(NameOf(spot.GetParts().spotImage->GetSprite()), "spot_7");
    spot.Hide();
    ASSERT_TRUE(Closed());

    RewardDialog& both = Open([](RewardDialog& dialog) { dialog.ShowLocationAndSpot(3, SpotId); });
    // Built in the same two steps as the dialog's own text: the spot first, then the location.
    EXPECT_EQ(both.GetParts().spotDesc->GetText(),
              TextManager::Replace(TextManager::ReplaceWithKey("ui_quest_reward_location", "spot", spotName),
                                   "location", locationName));
    // Looks for the name itself, since the comparison above would also hold if both sides had left
    // the placeholder unfilled.
    EXPECT_NE(both.GetParts().spotDesc->GetText().find(locationName), std::string::npos);
    both.Hide();
    ASSERT_TRUE(Closed());

    // No spot row has id 99, so the lookup finds nothing and the blank picture is used.
    RewardDialog& unknown = Open([](RewardDialog& dialog) { dialog.ShowSpot(99); });
    EXPECT_EQ(NameOf(unknown.GetParts().spotImage->GetSprite()), "empty");
    unknown.Hide();
    ASSERT_TRUE(Closed());
}

// The close button and the back key both answer Ok, delivered once the dialog has left the stack.
TEST_F(RewardTest, TheCloseButtonAndTheBackKeyAnswerOkAfterThePop) {
    Open([](RewardDialog& dialog) { dialog.ShowItem({ItemType::Ruby, 0, 5}); });
    ASSERT_TRUE(input.ClickButton(ButtonPath("RewardDialog", "Close")));
    // Checked right after the click, while the dialog is still hiding. An early answer would let
    // the opener act with the dialog still on the stack.
    EXPECT_TRUE(answers.empty()) << "not before the hide has ended";
    ASSERT_TRUE(Closed());

    Open([](RewardDialog& dialog) { dialog.ShowSpot(SpotId); });
    PressBack();
    ASSERT_TRUE(Closed());
    // Leaves some frames after the stack is empty, so that the last answer has arrived before it
    // is read.
    RunFrames(30);
    // Exactly two entries: each dialog answers once, with no second answer from either way of
    // closing.
    EXPECT_EQ(answers, (std::vector<UIDialogResult>{UIDialogResult::Ok, UIDialogResult::Ok}));
}

}  // namespace
