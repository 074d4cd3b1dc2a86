/*
 * Drives a HomeModel against the scripted server and a recorder of window calls, and checks the
 * events it raises, the save it changes and the requests it sends. The fixture fills the master
 * tables and the save before it makes the model, then subscribes recorders, so a test acts on the
 * model and reads drops, trunks, timers, ui and backEdits afterwards. Awaiting one of the Request
 * methods runs that operation to its end, while the plain calls may start work that needs frames
 * before its result shows.
 */
#include "town/home/HomeModel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/stack/GlobalCanvas.h"
#include "app/testing/ScreenDriver.h"
#include "app/time/DateUtil.h"
#include "app/text/TextManager.h"
#include "devserver/HomeSide.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/rx/Subscription.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "masterdata/DecoProductionMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "net/ApplicationStatus.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "store/SaveName.h"
#include "town/TownRegistration.h"
#include "town/TownServices.h"
#include "town/location/LocationPresenter.h"
#include "town/location/LocationScenarioDialog.h"

namespace {

using HomeState = HomeModel::HomeState;
using Tarka::Network::ApiName;
using namespace masterdata::testing;
using playerdata_testing::Master;
using playerdata_testing::Table;

// What the home asked of the other folders' windows.
class RecordingWindows final : public IHomeWindows {
public:
    // The type is written as its number, so an entry reads like "shop 1", and the entries of calls
    // keep the order in which the windows were opened.
    void OpenShop(ShopType type) override { calls.push_back("shop " + std::to_string(static_cast<int>(type))); }
    // The callbacks are kept instead of called, so the test decides when the quest window reports
    // something. They are empty until this has run, and calling an empty std::function throws.
    void OpenQuest(std::function<void(std::int32_t)> onDeco, std::function<void(std::int32_t)> onSeek) override {
        calls.push_back("quest");
        questDeco = std::move(onDeco);
        questSeek = std::move(onSeek);
    }
    void OpenMenu(std::function<void(std::int32_t)> onClosed) override {
        calls.push_back("menu");
        menuClosed = std::move(onClosed);
    }
    void OpenFriendMenu(std::function<void()> onPopped) override {
        calls.push_back("friend");
        friendPopped = std::move(onPopped);
    }
    void OpenGacha() override { calls.push_back("gacha"); }
    void OpenCoupon() override { calls.push_back("coupon"); }
    void OpenEvent() override { calls.push_back("event"); }
    // Only the title key is recorded; the second argument is ignored, so these tests don't check
    // it.
    void OpenNews(const std::string& titleKey, const std::string&) override { calls.push_back("news " + titleKey); }

    std::vector<std::string> calls;
    std::function<void(std::int32_t)> questDeco, questSeek, menuClosed;
    std::function<void()> friendPopped;
};

// Production 2 makes rubies (as the stand-in's fixture does), 5 hearts, 6 a material, 7 a deco (which the item store cannot hold); 8 has
// no output row. Location 1 is open (spot 11 owned), location 2 has a story, location 3 is closed.
class HomeModelTest : public playerdata_testing::ItemSyncFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.folders = TownRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        // These rows replace whatever FillMasterData put into the same tables, so they must come
        // after it.
        Master().Location = Table<LocationMaster>({LocationRow{.id = 1},
                                                   LocationRow{.id = 2, .scenario_resource_id = "scn_2",
                                                               .scenario_text_id = "ui_ok"},
                                                   LocationRow{.id = 3}});
        Master().Spot = Table<SpotMaster>({SpotRow{.id = 11, .location_id = 1}, SpotRow{.id = 21, .location_id = 2},
                                           SpotRow{.id = 31, .location_id = 3}});
        // The second number leads to the output row: production 6 uses output 3, while production
        // 8 points at output 9, which the next table does not have.
        Master().DecoProduction = Table<DecoProductionMaster>(
            {{2, 1, 0, 0}, {5, 2, 0, 0}, {6, 3, 0, 0}, {7, 4, 0, 0}, {8, 9, 0, 0}});
        // A row ends with the period, the item row and the amount. Production 6 thus runs through
        // output 3 to item row 303, which is type 5 with id 7, and yields one of it every 900.
        Master().DecoProductionEffect = Table<DecoProductionEffectMaster>(
            {{1, 1, 1, 1800, 301, 5}, {2, 2, 1, 600, 302, 3}, {3, 3, 1, 900, 303, 1}, {4, 4, 1, 900, 304, 1}});
        Master().Item = Table<ItemMaster>({{301, 1, 0}, {302, 2, 0}, {303, 5, 7}, {304, 7, 9}});
        // Owning a spot is what opens its location: 11 opens location 1 and 21 opens location 2,
        // while 31 is left out so that location 3 stays closed.
        User().Spot->AddSpot(11);
        User().Spot->AddSpot(21);
        TownServices::HomeWindows.Set(windows);
        model = std::make_unique<HomeModel>();
        watching.push_back(model->OnChangeUi().Subscribe([this](bool visible) { ui.push_back(visible); }));
        watching.push_back(model->OnAddDroppedItem().Subscribe([this](const DroppedItemEvent& e) { drops.push_back(e); }));
        watching.push_back(model->OnOpenTrunk().Subscribe([this](const DroppedItemEvent& e) { trunks.push_back(e); }));
        // The id and the time are copied out at once, because the model hands its timer events
        // over in one reused object and a kept reference would show only the latest values.
        watching.push_back(model->OnUpdateProductionData().Subscribe([this](const HomeModel::ProductionData& data) {
            timers.push_back({data.ProductionId, data.RemainingTime});
        }));
        watching.push_back(model->OnBackEdit().Subscribe([this] { ++backEdits; }));
    }
    // The subscriptions go first, since callbacks added by a test may write to locals that no
    // longer exist by now. The window service is reset while the recorder it refers to is still
    // alive.
    void TearDown() override {
        watching.clear();
        model.reset();
        TownServices::HomeWindows.Reset();
        ItemSyncFixture::TearDown();
    }
    void Produce(std::int32_t id, std::int64_t tick) {
        User().ProductionDeco->AddProduction(id, tick);
    }

    RecordingWindows windows;
    std::unique_ptr<HomeModel> model;
    std::vector<bool> ui;
    std::vector<DroppedItemEvent> drops, trunks;
    std::vector<std::pair<std::int32_t, std::int32_t>> timers;
    int backEdits = 0;
    std::vector<engine::Subscription> watching;
};

TEST_F(HomeModelTest, CollectingARubyProductionAsksTheServerAndResetsTheTimer) {
    Produce(2, 0);
    const std::int32_t before = User().Ruby.GetTotal();
    Await(model->RequestCollectProduction(2));

    ASSERT_EQ(Server().RequestsTo("/deco/produce").size(), 1u);
    EXPECT_EQ(User().Ruby.GetTotal(), before + 5) << "the reply's item set is applied";
    // The tick is compared with the canvas's current one, so this holds only while no time passes
    // between the collection and the check.
    EXPECT_EQ(User().ProductionDeco->Get(2)->LastCollectedTick(), Nimbel::UI::GlobalCanvas::Tick());
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_TRUE(drops[0].IsProductionReward);
    EXPECT_EQ(drops[0].TargetId, 2);
    EXPECT_EQ(drops[0].ItemList, (std::vector<ItemData>{{ItemType::Ruby, 0, 5}}));
    // Right after a collection the remaining time is the full period of output 1, which is 1800.
    // The event comes from the collection itself, as the test never calls Update.
    EXPECT_EQ(timers, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 1800}}));
}

TEST_F(HomeModelTest, ARubyCollectRefusedAsNotReadyOnlyResetsTheTimerAndOtherRefusalsChangeNothing) {
    // Both codes are refusals that grant nothing. With 2202 the record's tick moves on as if it
    // had been collected; with 2201 it stays where it was.
    const struct {
        std::int32_t code;
        bool resets;
    } cases[] = {{2202, true}, {2201, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Produce(2, 0);
        // Tick 1 is a marker: any other value afterwards means the timer was reset. On the second
        // pass it also undoes the reset of the first.
        User().ProductionDeco->Get(2)->UpdateCollectedTick(1);
        devserver::HomeSide::Of(Server()).Fail(ApiName::ItemDecoProduce, c.code);
        const std::int32_t before = User().Ruby.GetTotal();
        Await(model->RequestCollectProduction(2));
        // A refusal may put up a message a little later. Frames are run to let it appear, then the
        // stack is emptied so that the next case doesn't start under the last one's window.
        RunFrames(2);
        while (Top<CommonMessage>() || Stack().Count() > 0) {
            Stack().Pop();
            RunFrames(1);
        }
        // Comparing the inequality with the flag checks both directions, so a missing reset fails
        // as well as an unwanted one.
        EXPECT_EQ(User().ProductionDeco->Get(2)->LastCollectedTick() != 1, c.resets);
        EXPECT_EQ(User().Ruby.GetTotal(), before);
        EXPECT_TRUE(drops.empty());
        // Even the refusal that resets the tick raises no timer event; the new time is only seen
        // at the next Update.
        EXPECT_TRUE(timers.empty());
    }
}

TEST_F(HomeModelTest, LocalYieldsAreGrantedOnTheDeviceAndItemsTheStoreCannotHoldAreNotCollected) {
    *User().Heart = StaminaSave::Create(5, 600);
    Produce(5, 0);
    Produce(6, 0);
    Produce(7, 0);
    User().ProductionDeco->Get(7)->UpdateCollectedTick(1);
    // Each of these yields another type of item: hearts, a material, and a deco of type 7, which
    // is the one turned down.
    Await(model->RequestCollectProduction(5));
    Await(model->RequestCollectProduction(6));
    Await(model->RequestCollectProduction(7));

    // Five hearts at the start plus the three of output 2 make eight.
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 8) << "hearts may pass their maximum";
    EXPECT_EQ(User().ManagedItem->GetCount(5, 7), 1);
    EXPECT_EQ(User().ProductionDeco->Get(7)->LastCollectedTick(), 1) << "the deco was not collected";
    // Three requests leave two drops: production 7 raises no event and keeps its marker tick of 1,
    // so it remains there to be collected.
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].TargetId, 5);
    EXPECT_EQ(drops[1].ItemList, (std::vector<ItemData>{{ItemType::Material, 7, 1}}));
    // Of the yields tried in these tests only rubies go through the server; hearts and materials
    // are granted without a request.
    EXPECT_TRUE(Server().RequestsTo("/deco/produce").empty());
}

TEST_F(HomeModelTest, CollectRunsOnlyInNormalForAHeldRecordWithAnOutputRow) {
    Produce(6, 0);
    Produce(8, 0);
    model->CollectProduction(9);  // no record
    model->CollectProduction(8);  // no output row
    // Hiding the UI takes the model out of Normal, so the next call is ignored although production
    // 6 has both a record and an output row.
    model->OpenMenu(HomeMenuType::HideUi);
    model->CollectProduction(6);
    // Collecting runs over several frames. Without these the lists could be empty only because the
    // work had not got that far.
    RunFrames(3);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(User().ManagedItem->GetCount(5, 7), 0);

    // The tap brings the model back to Normal and the same call now works, which shows that the
    // state alone held it back.
    model->TouchScreen();
    model->CollectProduction(6);
    ASSERT_TRUE(RunUntilServed([&] { return !drops.empty(); }));
    EXPECT_EQ(drops[0].TargetId, 6);
}

TEST_F(HomeModelTest, OpeningTheTrunkCountsItAndAnimatesTheServersItem) {
    devserver::HomeSide::Of(Server()).SetTrunkItem(5, 7, 3);
    // Three openings are available at the start, so one successful opening leaves two.
    UserManager::Instance().MapTrunk().Update(3, 0);
    Await(model->RequestOpenTrunk());
    ASSERT_EQ(trunks.size(), 1u);
    EXPECT_TRUE(trunks[0].IsTrunkReward);
    EXPECT_EQ(trunks[0].ItemList, (std::vector<ItemData>{{ItemType::Material, 7, 3}}));
    EXPECT_EQ(UserManager::Instance().MapTrunk().AvailableCount(), 2);
    EXPECT_EQ(User().ManagedItem->GetCount(5, 7), 3);

    // The count falls only with a successful reply: after this refusal it is still two, and no
    // second trunk event is raised.
    devserver::HomeSide::Of(Server()).Fail(ApiName::TrunkGetMyTrunk, 2300);
    Await(model->RequestOpenTrunk());
    EXPECT_EQ(trunks.size(), 1u) << "a refusal changes nothing";
    EXPECT_EQ(UserManager::Instance().MapTrunk().AvailableCount(), 2);
}

TEST_F(HomeModelTest, TimersRaiseOneEventPerRecordInStoredOrderThroughOneInstance) {
    // The records are added as 6, 8, 2, so an expected order of 6 then 2 tells stored order apart
    // from sorting by id.
    Produce(6, 0);
    Produce(8, 0);
    Produce(2, 0);
    // The addresses are only compared with each other. Equal ones show that the model reuses one
    // object, which is why a subscriber must not keep the reference.
    std::vector<const HomeModel::ProductionData*> seen;
    watching.push_back(model->OnUpdateProductionData().Subscribe(
        [&](const HomeModel::ProductionData& data) { seen.push_back(&data); }));
    model->Update();
    ASSERT_EQ(timers.size(), 2u) << "production 8 has no output row";
    EXPECT_EQ(timers[0].first, 6);
    EXPECT_EQ(timers[1].first, 2);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(HomeModelTest, StatesFollowTheMenuAndTheTown) {
    User().Achievement->DecoEdit = false;
    model->OpenMenu(HomeMenuType::EditMap);
    EXPECT_EQ(model->State(), HomeState::EditMap);
    // The back key only raises OnBackEdit. The model stays in EditMap until EndEditMap is called,
    // as the check after the tap confirms.
    model->OnBackKey();
    EXPECT_EQ(backEdits, 1) << "the back key leaves editing";
    model->TouchScreen();
    EXPECT_EQ(model->State(), HomeState::EditMap) << "a tap ends only HideUI";
    model->EndEditMap();
    EXPECT_EQ(model->State(), HomeState::Normal);

    model->OpenMenu(HomeMenuType::HideUi);
    EXPECT_EQ(model->State(), HomeState::HideUI);
    model->TouchScreen();
    EXPECT_EQ(model->State(), HomeState::Normal);
    // Entering a state without buttons sends false and leaving it sends true, so editing and
    // hiding give one pair each.
    EXPECT_EQ(ui, (std::vector<bool>{false, true, false, true}));

    model->OpenMenu(HomeMenuType::Menu);
    windows.menuClosed(0);
    EXPECT_EQ(model->State(), HomeState::Normal);
    // The kept callback is called again without reopening the menu. A result of 0 went back to
    // Normal, while 1 goes on to the friend menu.
    windows.menuClosed(1);
    EXPECT_EQ(model->State(), HomeState::FriendMenu);
    windows.friendPopped();
    EXPECT_EQ(model->State(), HomeState::Normal);
    // The menu and the friend menu together add just one more pair to the two above.
    EXPECT_EQ(ui, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(HomeModelTest, MenuButtonsOpenTheirWindows) {
    for (HomeMenuType type : {HomeMenuType::Quest, HomeMenuType::Shop, HomeMenuType::Gacha, HomeMenuType::MailBox,
                              HomeMenuType::CaptureScreenShot, HomeMenuType::DailySpot, HomeMenuType::News})
        model->OpenMenu(type);
    // Seven buttons leave five entries: the mailbox opens the coupon window, and CaptureScreenShot
    // and DailySpot ask nothing of the windows here.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"quest", "shop 1", "gacha", "coupon", "news ui_title_news"}));
    EXPECT_GT(UserManager::Instance().Notification->News().LastViewedAt, 0) << "stamped before the page opens";

    std::vector<std::int32_t> decos, focused;
    watching.push_back(model->OnGetProductionDeco().Subscribe([&](std::int32_t id) { decos.push_back(id); }));
    watching.push_back(model->OnFocusSpot().Subscribe([&](std::int32_t id) { focused.push_back(id); }));
    // The callbacks the model gave to the quest window turn its reports into the model's own
    // events: 4 comes out as a production deco and 11 as a spot to focus.
    windows.questDeco(4);
    windows.questSeek(11);
    EXPECT_EQ(decos, std::vector<std::int32_t>{4});
    EXPECT_EQ(focused, std::vector<std::int32_t>{11});
}

TEST_F(HomeModelTest, LocationsOpenTheirWindowAfterTheirStoryOnceAndClosedOnesTellWhy) {
    // None of the player's spots belongs to location 3, so a message explains the lock and no
    // location window opens.
    model->OpenLocation(3);
    ASSERT_TRUE(FinishAnimations());
    EXPECT_EQ(TopBody(), TextManager::Get("ui_map_location_lock_body"));
    Stack().Pop();
    RunFrames(2);

    model->OpenLocationWithMark(99);
    RunFrames(1);
    EXPECT_EQ(Stack().Count(), 0) << "no spot row: nothing";

    model->OpenLocation(1);
    ASSERT_TRUE(FinishAnimations());
    EXPECT_NE(Top<LocationPresenter>(), nullptr) << "no story text: the window at once";
    EXPECT_FALSE(User().Spot->NeedToDisplayScenario(1));
    Stack().Pop();
    RunFrames(2);

    // Location 2 has a story text in its row, so the dialog comes up first and the location window
    // has to wait for it.
    model->OpenLocation(2);
    ASSERT_TRUE(FinishAnimations());
    ASSERT_NE(Top<LocationScenarioDialog>(), nullptr);
    Top<LocationScenarioDialog>()->Hide();
    ASSERT_TRUE(RunUntil([&] { return Top<LocationPresenter>() != nullptr; }, 240)) << "its closing opens the window";
}

}  // namespace

namespace {

// Both passes build a new model on changed tables. The daily spot is found by its open_day, so
// with open_day 0 on the second pass no banner event is raised at all, not even one with an empty
// list.
TEST_F(HomeModelTest, InitRaisesTheDailySpotsBannerEndingAtTheNextMidnightAndNoneWithoutOne) {
    for (const bool daily : {true, false}) {
        SCOPED_TRACE(daily);
        const auto today = static_cast<std::int32_t>(Nimbel::DateUtil::CurrentOpenDayType());
        Master().Spot = Table<SpotMaster>(
            {SpotRow{.id = 11, .location_id = 1},
             SpotRow{.id = 41, .location_id = 1, .open_day = daily ? today : 0, .resource_id = 7}});
        std::vector<std::vector<HomeEventBannerData>> banners;
        int inits = 0;
        // The fixture's recorders belong to the earlier model, so the events checked here need
        // subscriptions of their own. They are made before Init, which raises its events while it
        // runs.
        model = std::make_unique<HomeModel>();
        watching.push_back(model->OnUpdateEventData().Subscribe(
            [&](const std::vector<HomeEventBannerData>& list) { banners.push_back(list); }));
        watching.push_back(model->OnInit().Subscribe([&] { ++inits; }));
        model->Init();
        EXPECT_EQ(inits, 1);
        if (!daily) {
            EXPECT_TRUE(banners.empty());
            continue;
        }
        ASSERT_EQ(banners.size(), 1u);
        ASSERT_EQ(banners[0].size(), 1u);
        const HomeEventBannerData& banner = banners[0][0];
        // The offset of 1 asks for the start of the following day, counted from the server's time.
        EXPECT_EQ(banner.FinishedAt,
                  Nimbel::DateUtil::UnixTimeAtBeginningOfDay(Nimbel::DateUtil::ServerUnixTime(), 1));
        EXPECT_EQ(banner.BannerAssetBundleName, "daily_spot");
        // The name is built from the spot's resource_id, here 7.
        EXPECT_EQ(banner.BannerResourceName, "banner_7");
        EXPECT_EQ(banner.BannerTitle, TextManager::Get("ui_home_event"));
        EXPECT_GT(banner.RemainingTime(), 0);
    }
}

// What the home's login on resume sent to the analytics.
class RecordingStatus final : public IDailyStatusEvents {
public:
    // A pair holds the free amount first and the paid amount second, so a reply with 3 free and 4
    // paid is recorded as {3, 4}.
    void DailyStatusEvent(const Tarka::Definition::VirtualCurrency& currency) override {
        sent.emplace_back(currency.free_amount, currency.paid_amount);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> sent;
};

TEST_F(HomeModelTest, AResumeRefreshesTheDayWithoutASaveAndLogsInAgainOnlyWhenALoginIsDue) {
    using Tarka::Network::ApplicationStatus;
    RecordingStatus status;
    TownServices::DailyStatus.Set(status);
    std::vector<std::string> logged;
    const std::uint64_t sink =
        engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    User().UpdateUser(userId, "secret-pw");
    // The challenges are brought up to date and saved first. The file then matches the save, and
    // any later difference in its bytes can only come from the resume.
    User().ChallengeDaily->RefreshChallengeIfNeeded(*User().Spot);
    ASSERT_TRUE(User().Save());
    const std::vector<std::uint8_t> stored = engine::PersistentData::Read(SaveName::UserSave).data;
    const auto logins = [this] { return Server().RequestsTo("/login").size(); };

    // Within a day of the last login: only the day's challenges, which are due again.
    const std::int64_t due = User().ChallengeDaily->NextDailyUpdatedAt().Ticks();
    ApplicationStatus::SaveLoginTime();
    // Exactly 86400 seconds is still within the day: a login falls due only once more than that
    // has passed, which the single extra second further down brings about.
    Clock().Advance(86400);
    model->ApplicationPause(true);
    model->ApplicationPause(false);
    RunFrames(2);
    EXPECT_GT(User().ChallengeDaily->NextDailyUpdatedAt().Ticks(), due);
    EXPECT_EQ(logins(), 0u);
    EXPECT_EQ(engine::PersistentData::Read(SaveName::UserSave).data, stored) << "the refresh does not save";

    // A day and a second on: a refused login changes nothing; the next resume's login stamps the time
    // and sends the status with the reply's balance.
    Clock().Advance(1);
    Server().Script(ApiName::AccountLogin, devserver::ScriptedReply::Error(500, 9999));
    model->ApplicationPause(false);
    // Seeing the request is not enough, since its reply may still be on the way. The wait also
    // asks for no open connection, so the refusal has been handled before the checks.
    ASSERT_TRUE(RunUntilServed([&] { return logins() == 1u && Connecting() == 0; }));
    EXPECT_TRUE(ApplicationStatus::NeedLogin());
    EXPECT_TRUE(status.sent.empty());
    // Whatever the refusal put on the stack is removed so that the next resume starts without a
    // window.
    Nimbel::UI::GlobalCanvas::UIStack().Clear();

    Server().Script(ApiName::AccountLogin,
                    devserver::ScriptedReply::Ok(
                        R"({"user_id":1,"password":"secret-pw","virtual_currency":{"free_amount":3,"paid_amount":4}})"));
    model->ApplicationPause(false);
    ASSERT_TRUE(RunUntilServed([&] { return !status.sent.empty(); }));
    EXPECT_EQ(logins(), 2u);
    EXPECT_FALSE(ApplicationStatus::NeedLogin());
    EXPECT_EQ(status.sent, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 4}}));
    // Index 1 is the second login, the one that succeeded; index 0 is the refused one.
    const nlohmann::json body = nlohmann::json::parse(Server().RequestsTo("/login")[1].body);
    EXPECT_EQ(body["user_id"], userId);
    EXPECT_EQ(body["password"], "secret-pw");
    // The password does go out in the request body, but no line written to the log during the test
    // may contain it.
    for (const std::string& line : logged) EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;

    // The sink writes to a local list and the service refers to a local recorder, so both are
    // withdrawn before these go out of scope.
    engine::Log::RemoveSink(sink);
    TownServices::DailyStatus.Reset();
}

TEST_F(HomeModelTest, TheBackKeyOutsideEditingAsksBeforeQuitting) {
    // In Normal the same key that leaves editing opens the quit question instead, and no
    // OnBackEdit is raised.
    model->OnBackKey();
    ASSERT_TRUE(FinishAnimations());
    EXPECT_EQ(TopBody(), TextManager::Get("ui_quit_confirm"));
    EXPECT_EQ(backEdits, 0);
}

}  // namespace
