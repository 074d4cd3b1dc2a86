/*
 * Checks the title folder's start-up from end to end: the tests go in through the service slots or
 * the home model and look for the effect at the far side, in the recorded analytics events, the
 * latest advert or the top of the window stack. The analytics tests first instantiate the
 * "Managers" template, because the reporter is one of its components. The window tests have a
 * fixture of their own, with a server, master data and a finished tutorial, since the home's
 * buttons need a player who is past it.
 */
#include "title/TitleRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/UIServices.h"
#include "app/audio/AudioManager.h"
#include "app/stack/UITemplates.h"
#include "assets/IconManager.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/MobileAds.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/event/EventPresenter.h"
#include "progression/menu/MenuPresenter.h"
#include "progression/quest/QuestPresenter.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/result/ResultServices.h"
#include "shop/ShopServices.h"
#include "shop/coupon/CouponPresenter.h"
#include "shop/gacha/GachaPresenter.h"
#include "shop/shop/ShopPresenter.h"
#include "social/friend/FriendMenuPresenter.h"
#include "title/ads/AdUnit.h"
#include "title/ads/TarkaAdManager.h"
#include "title/analytics/SdkManager.h"
#include "title/testing/TitleFixture.h"
#include "title/webview/WebView.h"
#include "town/TownServices.h"
#include "town/home/HomeModel.h"

namespace {

// Adds nothing to the base fixture; the separate name groups these tests in the output.
class TitleRegistrationTest : public title_testing::TitleFixture {};

// Start-up keeps one "Managers" object; its template must carry the reporters the screens call into,
// with the build's attribution key and ad units, or every event and advert goes nowhere.
TEST_F(TitleRegistrationTest, TheKeptManagersCarryTheAudioTheReporterAndTheAdsWithTheBuildsSettings) {
    engine::GameObject* managers = GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers);
    // Fatal, because the lines below go through the pointer.
    ASSERT_NE(managers, nullptr);
    // Gives the new components a frame to start in before their process-wide instances are looked
    // up.
    RunFrames(1);
    EXPECT_NE(managers->GetComponent<Nimbel::AudioManager>(), nullptr);
    ASSERT_NE(managers->GetComponent<IconManager>(), nullptr);
    EXPECT_EQ(Nimbel::UI::UIServices::Icons.Get(), managers->GetComponent<IconManager>())
        << "the kit's icon cache is the kept icon manager";
    ASSERT_NE(managers->GetComponent<SdkManager>(), nullptr);
    EXPECT_EQ(SdkManager::Instance(), managers->GetComponent<SdkManager>());
    EXPECT_EQ(TarkaAdManager::Instance(), managers->GetComponent<TarkaAdManager>());
    // Compared with the setting and not with a literal, so the test holds for whatever key the
    // settings carry.
    EXPECT_EQ(SdkManager::Instance()->AttributionInstance().Key(),
              engine::AppSettings::GetString("attribution_key"));
    // The ids are empty until the settings are loaded, so this also shows that start-up has read
    // them.
    EXPECT_EQ(AdUnit::GetAdUnitId(AdUnit::Type::Gacha), engine::AppSettings::GetString("ad_unit_id_gacha"));
}

// The end of a game, each tutorial step and the shop's ruby purchases reach the analytics through the kept
// reporter, in its form: whether the stage was cleared goes out as a bool.
TEST_F(TitleRegistrationTest, TheLowerFoldersAnalyticsGoOutThroughTheKeptReporter) {
    GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers);
    // Comes after the managers are made, so that anything reported while they start is dropped and
    // the whole list can be compared below.
    engine::Analytics::Reset();
    ASSERT_TRUE(puzzle::PuzzleServices::StagePlay.IsSet());
    ASSERT_TRUE(PlayerDataServices::TutorialSteps.IsSet());
    // In the expected event the time used, 1, comes out as "use_time", the hints used, 2, as
    // "use_loupe" and the remaining 120 as "remaining_sec".
    puzzle::PuzzleServices::StagePlay.Get()->StagePlayEvent(3, 301, 2, true, 1, 2, 3, 120);
    // The step number 40 does not appear in the expected event; a finished step shows only as
    // "finish".
    PlayerDataServices::TutorialSteps.Get()->ReportStep(40, true);
    ASSERT_TRUE(ShopServices::RubyUsage.IsSet());
    // The usage type ends up in the event's name. For the shop the parameter 2 goes out as
    // "shop_id"; for the heart recovery the expected event has the amount alone.
    ShopServices::RubyUsage.Get()->RubyUsageEvent(RubyUsageType::Shop, 2, 30);
    ShopServices::RubyUsage.Get()->RubyUsageEvent(RubyUsageType::ShopHeartRecover, 0, 50);

    using V = engine::AnalyticsEvent::Value;
    // Comparing the whole list makes an extra event, a lost one or a changed order fail, and the
    // explicit value types do the same for a number sent in another form.
    EXPECT_EQ(engine::Analytics::Events(),
              (std::vector<engine::AnalyticsEvent>{{"spot_play",
                                                    {{"spot", V(int64_t{3})},
                                                     {"stage", V(int64_t{301})},
                                                     {"level", V(int64_t{2})},
                                                     {"isCleared", V(true)},
                                                     {"use_time", V(int64_t{1})},
                                                     {"use_loupe", V(int64_t{2})},
                                                     {"remaining_sec", V(int64_t{120})}}},
                                                   {"tutorial", {{"progress", V(std::string("finish"))}}},
                                                   {"ruby_usage_Shop",
                                                    {{"amount", V(int64_t{30})}, {"shop_id", V(int64_t{2})}}},
                                                   {"ruby_usage_ShopHeartRecover", {{"amount", V(int64_t{50})}}}}));
}

// The home's login on resume sends the day's status through the kept reporter, with the reply's balance.
TEST_F(TitleRegistrationTest, TheHomesDailyStatusGoesOutThroughTheKeptReporter) {
    GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers);
    engine::Analytics::Reset();
    ASSERT_TRUE(TownServices::DailyStatus.IsSet());
    // The amounts differ so that a swap would show. The call gives no total, so the 7 expected
    // below is the reporter's own sum of 3 and 4.
    TownServices::DailyStatus.Get()->DailyStatusEvent({.free_amount = 3, .paid_amount = 4});
    // Fatal, because the next line takes the first event by its index.
    ASSERT_EQ(engine::Analytics::Events().size(), 1u);
    const engine::AnalyticsEvent& status = engine::Analytics::Events()[0];
    EXPECT_EQ(status.name, "user_daily_status");
    using V = engine::AnalyticsEvent::Value;
    // The event may carry other parameters too; only those whose names start with "ruby_" are
    // compared.
    std::vector<std::pair<std::string, V>> balance;
    for (const auto& [name, value] : status.parameters) {
        if (name.starts_with("ruby_")) balance.emplace_back(name, value);
    }
    EXPECT_EQ(balance, (std::vector<std::pair<std::string, V>>{
                           {"ruby_free", V(int64_t{3})}, {"ruby_paid", V(int64_t{4})}, {"ruby_total", V(int64_t{7})}}));
}

// The puzzle's treasure box plays its video through the ads of the treasure placement.
TEST_F(TitleRegistrationTest, TheTreasureBoxPlaysTheTreasurePlacementsVideo) {
    std::unique_ptr<puzzle::IRewardMovie> movie = puzzle::ResultServices::CreateTreasureMovie();
    movie->Load();
    // Asked for straight after Load, so that the latest advert is the one this movie has made.
    const auto advert = engine::RewardedAd::Latest();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->AdUnitId(), engine::AppSettings::GetString("ad_unit_id_treasure"));
    EXPECT_EQ(advert->LoadCount(), 1);
    std::vector<bool> answers;
    // Subscribed before the advert raises anything, so that even an immediate answer is seen.
    engine::Subscription watch =
        movie->OnCompleted().Subscribe([&](bool rewarded) { answers.push_back(rewarded); });
    // The test plays the part of the ads SDK: the advert is loaded before the play, and the reward
    // is earned before the advert closes, which must give the answer true.
    advert->RaiseLoaded();
    movie->PlayMovie();
    advert->RaiseUserEarnedReward();
    advert->RaiseClosed();
    // The answer need not come within the closing call, so the test waits for it, up to a limit.
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 60));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// The home's buttons on the composed game: each opens the window of the folder that owns it, over the
// home, and the friend menu that the menu's friend entry opens gives the home its state back when it goes.
class HomeWindowsTest : public title_testing::TitleFixture {
protected:
    // The server flag has to be set before the base set-up runs, and the master data is filled
    // before the user data is initialised.
    void SetUp() override {
        withServer = true;
        TitleFixture::SetUp();
        playerdata_testing::FillMasterData();
        User().Initialize();
        TutorialSave& tutorial = *User().Tutorial;
        // The limit of 10 steps makes a tutorial that does not finish end in the assertion below,
        // not in an endless loop.
        for (int i = 0; i < 10 && !tutorial.IsFinished(); ++i) tutorial.Next();
        ASSERT_TRUE(tutorial.IsFinished()) << "the shop opens only past the tutorial";
    }
    // Static and without parameters, so that each instance fits the plain function pointer in the
    // table of cases.
    template <class T>
    static bool On() {
        return Top<T>() != nullptr;
    }
};

TEST_F(HomeWindowsTest, EachMenuButtonOpensItsFoldersWindow) {
    HomeModel home;
    const struct {
        HomeMenuType type;
        const char* window;
        bool (*shown)();
    } cases[] = {
        {HomeMenuType::Quest, "quest", On<QuestPresenter>},
        {HomeMenuType::Shop, "shop", On<ShopPresenter>},
        {HomeMenuType::Challenge, "challenge", On<ChallengePresenter>},
        {HomeMenuType::Menu, "menu", On<MenuPresenter>},
        {HomeMenuType::Gacha, "gacha", On<GachaPresenter>},
        {HomeMenuType::News, "news", On<WebView>},
        {HomeMenuType::MailBox, "coupon box", On<CouponPresenter>},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since one loop body serves all the buttons.
        SCOPED_TRACE(c.window);
        home.OpenMenu(c.type);
        // A button that opened a second window under the right one would pass the next check but
        // not this one.
        EXPECT_EQ(Stack().Count(), 1);
        EXPECT_TRUE(c.shown());
        // Clears the window away, so that the next row counts from zero and cannot pass on a
        // leftover.
        Stack().Clear();
    }
    // The event window has no row above because it opens from the banner and not from a menu type.
    home.ClickBanner({});
    EXPECT_TRUE(On<EventPresenter>());
    Stack().Clear();
}

TEST_F(HomeWindowsTest, TheMenusFriendEntryOpensTheFriendMenuUntilItGoes) {
    HomeModel home;
    home.OpenMenu(HomeMenuType::Menu);
    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(On<MenuPresenter>());
    // Hiding the menu with the result 1 stands for a press on its friend entry; the home gets the
    // number through the closing callback and opens the friend menu.
    Top<MenuPresenter>()->Hide(1);
    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(On<FriendMenuPresenter>());
    EXPECT_EQ(home.State(), HomeModel::HomeState::FriendMenu);
    Top<FriendMenuPresenter>()->Hide();
    // The home has to be back in its normal state only once the friend menu has left the stack, so
    // the test waits for that first.
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 300));
    EXPECT_EQ(home.State(), HomeModel::HomeState::Normal);
}

}  // namespace
