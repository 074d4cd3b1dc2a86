#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen/SceneLoadingHold.h"
#include "app/stack/UITemplates.h"
#include "app/time/DateUtil.h"
#include "app/testing/ScreenDriver.h"
#include "devserver/HomeSide.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppPause.h"
#include "masterdata/testing/MasterRows.h"
#include "net/ApplicationStatus.h"
#include "playerdata/ManagedItem.h"
#include "store/ItemData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "town/TownRegistration.h"
#include "town/home/HomePresenter.h"
#include "town/map/MapLocation.h"
#include "town/map/TownScene.h"

namespace {

using Tarka::Network::ApiName;
using namespace masterdata::testing;
using playerdata_testing::Master;
using playerdata_testing::Table;

// The home scene loaded by a scene change against the stand-in server, with locations 1 and 2.
class HomeScreenTest : public playerdata_testing::ItemSyncFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    // The order counts: the folders are chosen before the base set-up runs, and the tutorial is
    // finished only after Initialize, since it steps the player's own record.
    void SetUp() override {
        options.folders = TownRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        // These two tables replace what FillMasterData put there, so they must come after it.
        // Location 1 owns spot 11, while location 2 has no spot row and still counts as a town
        // icon.
        Master().Location = Table<LocationMaster>({LocationRow{.id = 1, .x = 100, .y = 100}, LocationRow{.id = 2}});
        Master().Spot = Table<SpotMaster>({SpotRow{.id = 11, .location_id = 1}});
        User().Initialize();
        FinishTutorial();
        // LoadHome changes the scene, so the managers are marked to outlive that change.
        GetEngine().DontDestroyOnLoad(*GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers));
        RunFrames(1);
    }

    // The loop is capped at ten steps, so a record that never finishes fails the assertion instead
    // of hanging the run.
    static void FinishTutorial() {
        TutorialSave& tutorial = *User().Tutorial;
        for (int i = 0; i < 10 && !tutorial.IsFinished(); ++i) tutorial.Next();
        ASSERT_TRUE(tutorial.IsFinished());
    }
    // Changes to the home scene and runs until its load has let the overlay go.
    HomePresenter& LoadHome() {
        SceneTransitionManager::Instance().TransitionToHome(false);
        // The wait for a started presenter comes first: before the home scene wakes nobody holds
        // its overlay, so the second wait alone could pass before the load had begun.
        EXPECT_TRUE(RunUntilServed([this] { return Presenter() && Presenter()->IsStarted(); }));
        EXPECT_TRUE(RunUntilServed([] { return !SceneLoadingHold::AnyHeld(); }));
        RunFrames(2);
        return *Presenter();
    }
    // Looked up afresh on each call and null until the scene's root exists, which lets LoadHome
    // poll it.
    HomePresenter* Presenter() {
        engine::GameObject* root = Find(HomePresenter::RootName);
        return root ? root->GetComponent<HomePresenter>() : nullptr;
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        // Registration is left out so that the expected lists name only the requests a test is
        // about. An entry joins method and path, as in "GET /item".
        for (const auto& request : const_cast<HomeScreenTest*>(this)->Server().Requests())
            if (request.path != "/register") calls.push_back(request.method + " " + request.path);
        return calls;
    }
    // Gives 0 both when the map root is absent and when it holds no icon.
    std::size_t TownLocations() {
        std::vector<MapLocation*> found;
        if (engine::GameObject* map = Find(TownScene::MapRoot)) map->GetComponentsInChildren(found, true);
        return found.size();
    }
};

// An equal server level and a fresh backup time leave the level report and the backup with nothing
// to do, and with nothing queued or changed no POST is expected at all.
TEST_F(HomeScreenTest, WithNothingToReportTheLoadAsksOnlyForTheItemsAndTheHome) {
    devserver::HomeSide::Of(Server()).SetServerLevel(User().Profile->Level);
    User().Profile->UpdateLastBackupTime();
    LoadHome();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GET /item", "GET /home"}));
    EXPECT_EQ(TownLocations(), 2u) << "one icon per location row";
}

// A fresh record takes the place of the one SetUp finished, which puts the player back in the
// tutorial. The queued booster is there to show that this load leaves the queue alone.
TEST_F(HomeScreenTest, AHomeInTheTutorialAsksTheServerNothingAndLetsTheOverlayGo) {
    *User().Tutorial = TutorialSave();
    User().Tutorial->Init();
    User().DroppedItem->AddItem(ItemData(ItemType::Booster, 1, 2));
    LoadHome();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(User().DroppedItem->Any()) << "the queue waits for a normal home";
    EXPECT_EQ(TownLocations(), 0u);
}

TEST_F(HomeScreenTest, TheAppsResumeAfterADayReachesTheModelWhichLogsInAgain) {
    devserver::HomeSide::Of(Server()).SetServerLevel(User().Profile->Level);
    User().Profile->UpdateLastBackupTime();
    LoadHome();
    // The device's clock agrees with the server's, as the resume asks.
    Nimbel::DateUtil::SetServerTime(Nimbel::DateUtil::UnixTimeNow());
    // Drops the load's own requests, so the later checks see only what the pause and the resume
    // cause.
    Server().ClearRequests();
    Server().Script(ApiName::AccountLogin, devserver::ScriptedReply::Ok(R"({"user_id":1})"));
    // A day is 86400 seconds, so this lands one second past it.
    Clock().Advance(86401);
    engine::AppPause::SetPaused(true);
    RunFrames(1);
    EXPECT_TRUE(Calls().empty()) << "a pause asks nothing";
    engine::AppPause::SetPaused(false);
    EXPECT_TRUE(RunUntilServed([] { return !Tarka::Network::ApplicationStatus::NeedLogin(); }));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"POST /login"}));
}

// Each report gets its cause: a changed item, queued rubies, a server level one away from the
// player's, and a backup time that is not refreshed here. Two ruby records are queued and one is
// sent, so one remains.
TEST_F(HomeScreenTest, TheLoadReportsChangesRubiesLevelAndBackupInOrder) {
    devserver::HomeSide::Of(Server()).SetServerLevel(User().Profile->Level + 1);
    User().ManagedItem->Add(5, 7, 1);
    User().DroppedRuby->AddDrop(3, 1, 1000);
    User().DroppedRuby->AddDrop(4, 1, 2000);
    LoadHome();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GET /item", "POST /item/update", "POST /spot/complete",
                                                 "GET /home", "POST /profile/levelup", "POST /backup"}));
    EXPECT_EQ(User().DroppedRuby->Count(), 1) << "one queued record per load";
}

TEST_F(HomeScreenTest, AStoppedLoadLetsTheOverlayGoWithAnEmptyTownAndNoHeaderAnimation) {
    devserver::HomeSide::Of(Server()).Fail(ApiName::HomeGet, 9000);
    // Starts as true so that the final false can only come from a value the stream delivered.
    bool animation = true;
    auto watch = User().HeaderAnimation().Subscribe([&](bool on) { animation = on; });
    LoadHome();
    EXPECT_FALSE(SceneLoadingHold::AnyHeld());
    EXPECT_FALSE(animation);
    EXPECT_EQ(TownLocations(), 0u);
    // The callback writes to a local by reference, so the subscription ends before that local goes
    // out of scope.
    watch.Dispose();
}

// The failure is placed at "/home", after the queued items have been handled. Both entries leave
// the queue, but only the 2 boosters raise a count; the 30 rubies leave the total as it was.
TEST_F(HomeScreenTest, QueuedItemsButRubiesAreAddedEvenWhenTheLoadStopsLater) {
    devserver::HomeSide::Of(Server()).Fail(ApiName::HomeGet, 9000);
    const int32_t booster = static_cast<int32_t>(ItemType::Booster);
    const int32_t before = User().ManagedItem->GetCount(booster, 1);
    const int32_t rubies = User().Ruby.GetTotal();
    User().DroppedItem->AddItem(ItemData(ItemType::Booster, 1, 2));
    User().DroppedItem->AddItem(ItemData(ItemType::Ruby, 0, 30));
    LoadHome();
    EXPECT_FALSE(User().DroppedItem->Any());
    EXPECT_EQ(User().ManagedItem->GetCount(booster, 1), before + 2);
    EXPECT_EQ(User().Ruby.GetTotal(), rubies) << "rubies are the server's to grant";
}

}  // namespace
