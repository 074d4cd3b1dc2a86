/*
 * Checks the quest window of a tutorial step at two levels. The first test drives the model alone:
 * it sets a quest id, runs Init and compares the reload event and the cells with a table of cases.
 * The second opens the real window on the canvas stack, tries to leave it, receives the reward,
 * closes the reward dialog and then looks for side effects. Both read the quest, spot and item
 * rows that SetUp installs after the base fixture has filled the master data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "devserver/DevServer.h"
#include "engine/platform/PersistentData.h"
#include "masterdata/QuestMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/testing/MasterTables.h"
#include "progression/quest/QuestCell.h"
#include "progression/quest/QuestPresenter.h"
#include "shop/reward/RewardDialog.h"
#include "store/ItemType.h"
#include "tutorial/screens/TutorialQuestModel.h"
#include "tutorial/testing/TutorialScreenFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;

constexpr const char* kWindow = "QuestWindow";

// Quest 5 asks three of material 301 and four of 302 and releases spot 22; quest 6 pays two of 301 and
// releases nothing. The player holds none of the materials.
class TutorialQuestScreenTest : public tutorial::testing::TutorialScreenFixture {
protected:
    void SetUp() override {
        // Has to run first: the base fixture fills all the master tables, and the assignments
        // below replace three of them.
        TutorialScreenFixture::SetUp();
        using namespace masterdata::testing;
        using playerdata_testing::Master;
        using playerdata_testing::Table;
        Master().Quest = Tarka::Setting::Datatable<QuestMaster>::FromJson(R"([
            {"id": 5, "icon_id": 1, "quest_group": 0, "requested_ids": [301, 302], "requested_amounts": [3, 4],
             "reward_item_id": 0, "reward_count": 0, "release_spot": 22, "release_quest_group": 0},
            {"id": 6, "icon_id": 1, "quest_group": 0, "requested_ids": [301], "requested_amounts": [1],
             "reward_item_id": 301, "reward_count": 2, "release_spot": 0, "release_quest_group": 0}])");
        // These rows are text parsed at run time, so a failed parse stops the test here and not
        // later as an empty quest list.
        ASSERT_TRUE(Master().Quest);
        Master().Spot =
            Table<SpotMaster>({SpotRow{.id = 22, .location_id = 1, .tutorial = 1, .resource_id = 8}});
        const auto type = [](ItemType t) { return static_cast<std::int32_t>(t); };
        Master().Item = Table<ItemMaster>({
            ItemRow{.id = 301, .item_type = type(ItemType::Material), .item_number = 1},
            ItemRow{.id = 302, .item_type = type(ItemType::Material), .item_number = 2},
        });
    }
};

TEST_F(TutorialQuestScreenTest, TheGuidedQuestAloneShowsEveryRequestHeldAndItsReward) {
    struct Case {
        std::int32_t questId;
        std::vector<std::int32_t> requested;
        ItemData reward;
        std::int32_t spotResourceId;
    };
    // Quest 5 has no reward item, and its spot 22 gives resource 8. Quest 6 pays item 301 twice,
    // which the item table turns into material number 1, count 2. Quest 7 has no row, so its empty
    // request list stands for "nothing listed".
    const Case cases[] = {
        {5, {3, 4}, ItemData::Empty, 8},
        {6, {1}, ItemData{ItemType::Material, 1, 2}, 0},
        {7, {}, ItemData::Empty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quest " + std::to_string(c.questId));
        TutorialQuestModel model;
        model.QuestId = c.questId;
        std::vector<bool> reloads;
        // Subscribed before Init, since the event is expected during that call; a later subscriber
        // could miss it.
        auto watching = model.OnReloadData().Subscribe([&](bool hasQuest) { reloads.push_back(hasQuest); });
        model.Init();
        const bool listed = !c.requested.empty();
        EXPECT_EQ(reloads, std::vector<bool>{listed});
        ASSERT_EQ(model.CellData().size(), listed ? 1u : 0u);
        if (!listed) continue;
        const QuestCellData& cell = model.CellData().front();
        EXPECT_EQ(cell.QuestId, c.questId);
        std::vector<std::int32_t> held;
        // The player owns none of the materials, yet each count has to equal the request: 3 of 3
        // and 4 of 4 for quest 5.
        for (const QuestItemData& item : cell.RequiredItemList) {
            EXPECT_EQ(item.CurrentCount, item.RequiredItemData.Count);
            held.push_back(item.CurrentCount);
        }
        EXPECT_EQ(held, c.requested);
        EXPECT_EQ(cell.RewardItem, c.reward);
        EXPECT_EQ(cell.SpotResourceId, c.spotResourceId);
    }
}

TEST_F(TutorialQuestScreenTest, ReceivingShowsTheSpotThenClosesWithoutSendingOrSavingAnything) {
    int afterHide = 0;
    QuestPresenter& window = Stack().Open<QuestPresenter>(
        GlobalCanvas::Prefabs().QuestWindow,
        [&](QuestPresenter& opened) { opened.ShowTutorial(5, [&] { ++afterHide; }); });
    ASSERT_TRUE(FinishAnimations());
    EXPECT_EQ(window.Model(), nullptr);
    auto* cell = dynamic_cast<QuestCell*>(window.View()->GetParts().scroller->GetCellViewAtDataIndex(0));
    ASSERT_NE(cell, nullptr);
    // Quest 6 is in the master data too, so an empty second place shows that the list is limited
    // to the guided quest.
    EXPECT_EQ(window.View()->GetParts().scroller->GetCellViewAtDataIndex(1), nullptr);
    const QuestCell::Parts& parts = cell->GetParts();
    EXPECT_TRUE(parts.receiveButton->IsInteractable());
    EXPECT_TRUE(parts.requestCells[0]->GetParts().enough->ActiveSelf());
    EXPECT_TRUE(parts.requestCells[1]->GetParts().enough->ActiveSelf());
    EXPECT_TRUE(parts.spotReward->ActiveSelf());
    EXPECT_FALSE(parts.itemReward->GetGameObject().ActiveSelf());
    EXPECT_TRUE(GuideShown(cell->Guide()));

    // Three ways out are tried: the close button, a tap near the screen's corner and the back key.
    // The 30 frames give a wrongly started close time to show.
    ASSERT_TRUE(Tap(kWindow, "Close"));
    _input.Tap({20, 20});
    PressBack();
    RunFrames(30);
    EXPECT_EQ(Top<QuestPresenter>(), &window) << "nothing but the reward leaves";

    // Read just before the tap, so the comparison below covers what receiving does and not what
    // opening did.
    const auto saved = engine::PersistentData::Read("us.pbs").data;
    ASSERT_TRUE(Tap(*parts.receiveButton));
    ASSERT_TRUE(FinishAnimations());
    auto* reward = Top<RewardDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->GetParts().spotReward->ActiveSelf());
    EXPECT_EQ(reward->GetParts().spotDesc->GetText(),
              TextManager::ReplaceWithKey("ui_quest_reward_spot", "spot", TextManager::Get("spot_22")));
    ASSERT_TRUE(Tap(*reward->GetParts().close));
    // Only the dialog's button was tapped, so an empty stack means that the quest window closed by
    // itself.
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 0; }, 300)) << "the window follows the reward";
    EXPECT_EQ(afterHide, 1);

    // The fixture clears the request log at the end of its SetUp, so this covers everything from
    // opening the window on.
    EXPECT_TRUE(Server().Requests().empty());
    EXPECT_EQ(engine::PersistentData::Read("us.pbs").data, saved);
    EXPECT_FALSE(User().Quest->IsClearedQuest(5));
    EXPECT_FALSE(User().Spot->HasSpot(22));
    EXPECT_EQ(User().GetItemCount(ItemType::Material, 1), 0);
}

}  // namespace
