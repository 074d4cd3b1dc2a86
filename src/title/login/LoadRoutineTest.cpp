/*
 * Checks the step after login against a scripted server: when the master data is fetched, how
 * queued drops are merged into the save, and that a failed download changes nothing. The master
 * data and the update flag are shared by the whole process, so the table test sets both afresh for
 * each case.
 */
#include "title/login/LoadRoutine.h"

#include <gtest/gtest.h>

#include "masterdata/DataTableProperty.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "playerdata/UserSave.h"
#include "store/ItemType.h"
#include "title/testing/TitleFixture.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::ApplicationStatus;
using Tarka::Setting::MasterData;

class LoadRoutineTest : public title_testing::TitleFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the fixture sees it while it sets up.
        withServer = true;
        TitleFixture::SetUp();
    }
    static void FillTables() {
        RemoteMasterData payload;
        // The loop gives each table an empty JSON array through its member pointer. The setting
        // row has to come after it, or the loop would blank it again.
        DataTableProperty::ForEachTable(DataTableProperty{},
                                        [&](auto&, auto member) { payload.*member = "[]"; });
        payload.setting = R"([{"id":1,"heart_recover_sec":1800}])";
        ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(payload, 3));
    }
};

TEST_F(LoadRoutineTest, TheTablesAreFetchedWhenAReplyAskedOrATableIsMissing) {
    struct Case {
        bool tables;
        bool flag;
        bool needed;
    } const cases[] = {{false, false, true}, {true, true, true}, {true, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        // Starts each case without tables, so that c.tables alone decides what HasData answers.
        MasterData::ResetInstance();
        if (c.tables) FillTables();
        ApplicationStatus::SetShouldUpdateDatatable(c.flag);
        EXPECT_EQ(LoadRoutine::NeedsDataTable(), c.needed) << "tables " << c.tables << " flag " << c.flag;
    }
}

TEST_F(LoadRoutineTest, DroppedItemsButRubiesAreAddedAndTheQueueEmpties) {
    UserSave& user = User();
    const int32_t booster = static_cast<int32_t>(ItemType::Booster);
    const int32_t before = user.GetItemCount(booster, 2);
    // Fifty rubies and three boosters are queued: the booster count rises by 3, the rubies are
    // skipped, and the queue still ends empty.
    user.DroppedItem->ItemList = {{static_cast<int32_t>(ItemType::Ruby), 0, 50}, {booster, 2, 3}};
    LoadRoutine::ApplyDroppedItems(user);
    EXPECT_EQ(user.GetItemCount(booster, 2), before + 3);
    EXPECT_FALSE(user.DroppedItem->Any());
    ASSERT_TRUE(UserSave::Exist()) << "the queue's change is saved";
}

TEST_F(LoadRoutineTest, AFailedDownloadEndsTheRoutineBeforeTheSaveIsTouched) {
    User().DroppedItem->ItemList = {{static_cast<int32_t>(ItemType::Booster), 2, 3}};
    Server().Script(ApiName::DatatableGet,
                    devserver::ScriptedReply::Error(500, 2041, "TooManyDatatableAccess"));
    engine::Task<void> task = LoadRoutine::Run();
    ASSERT_TRUE(RunUntilServed([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Canceled);
    // The drop is still queued and no save file exists, because Run ended at its co_await, ahead
    // of ApplyDroppedItems and Save.
    EXPECT_TRUE(User().DroppedItem->Any());
    EXPECT_FALSE(UserSave::Exist());
}

}  // namespace
