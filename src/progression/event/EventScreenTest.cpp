#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "devserver/DailyEventSide.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "devserver/ProgressionSides.h"
#include "engine/bundle/PngImage.h"
#include "engine/platform/Resources.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/progression/DailySpotSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "progression/event/EventPresenter.h"
#include "progression/testing/ProgressionServerFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;
using Start = progression_testing::FakePuzzleStages::Start;

// The event window as a player uses it, against the stand-in's daily event: spots 11 (Monday) to 17
// (Sunday) of the Old Harbour, each with its level-1 stage 101 to 107.
class EventScreenTest : public progression_testing::ProgressionServerFixture {
protected:
    // Both clocks start at 10:00 on the same Monday, so a test that moves neither gets spot 11
    // with 14 hours left in the day.
    void SetUp() override {
        ProgressionServerFixture::SetUp();
        At(2024, 1, 1, 10);  // a Monday
        ServerAt(2024, 1, 1, 10);
    }

    // The stand-in's clock at a local wall time.
    void ServerAt(int32_t year, int32_t month, int32_t day, int32_t hour) {
        devserver::DailyEvent(Server()).SetNow(Nimbel::DateUtil::UnixTimeFromDate(
            Nimbel::DateTime(year, month, day, hour, 0, 0, Nimbel::DateTimeKind::Local)));
    }
    void Rubies(int32_t count) {
        Ledger().Grant(userId, 1, 0, count);
        User().Ruby.SetRuby(count);
    }
    DailySpotSave& Day() { return *User().DailySpot; }

    // The window asks for the status by itself when it opens, so the caller gets it back with the
    // answer already handled. A failed assertion in AwaitStatus returns from that method only, and
    // the window is still returned.
    EventPresenter& Open() {
        auto& window = Stack().Open<EventPresenter>(GlobalCanvas::Prefabs().EventWindow);
        AwaitStatus();
        return window;
    }
    // Until one more status request has been answered, or the client has told of its failure.
    void AwaitStatus() {
        const std::size_t before = Server().RequestsTo("/event/daily").size();
        const std::size_t told = hooks->popups.size();
        ASSERT_TRUE(RunUntilServed([&] {
            return Server().RequestsTo("/event/daily").size() > before || hooks->popups.size() > told;
        }));
        // A recorded request does not yet mean a filled card, hence the further run before the
        // caller reads it.
        Settle();
    }
    // The view hands out its own parts by reference, so a card taken once also shows what later
    // taps and answers change.
    static const EventView::Parts& Card(EventPresenter& window) { return window.View()->GetParts(); }
    // What the card offers: the free notice, the video button, the play button (and whether it is
    // clickable), the cost and the limit notice.
    static std::string Offer(EventPresenter& window) {
        const EventView::Parts& card = Card(window);
        // The pieces come in a fixed order and each but the last ends in a space. A free play at
        // the usual price therefore reads "free play cost 20 " with the space at its end, and
        // expected strings must keep it.
        std::string offer;
        if (card.freeContainer->ActiveSelf()) offer += "free ";
        if (card.playByAdButton->GetGameObject().ActiveSelf()) offer += "video ";
        if (card.playButton->GetGameObject().ActiveSelf())
            offer += card.playButton->Interactable() ? "play " : "play(disabled) ";
        if (card.costBase->ActiveSelf()) offer += "cost " + card.cost->GetText() + " ";
        if (card.limitContainer->ActiveSelf()) offer += "limit";
        return offer;
    }
    ::testing::AssertionResult Play(EventPresenter& window) { return Tap(*Card(window).playButton.Get()); }
    ::testing::AssertionResult PlayByAd(EventPresenter& window) {
        return Tap(*Card(window).playByAdButton.Get());
    }
};

TEST_F(EventScreenTest, TheFirstStatusOpensTheDaysFreePlayAndTheCardShowsTodaysSpot) {
    // Both pictures are there with and without the language suffix, so the names found below tell
    // which of them is asked for in the current language: the tab's is, the card's is not.
    ShipPictures("Tutorial", {"banner_11_en", "banner_11", "thumbnail_11", "thumbnail_11_en"});
    Tarka::DataType::Language::Current = "en";
    EventPresenter& window = Open();

    EXPECT_EQ(Day().SpotId(), 11);
    EXPECT_TRUE(Day().IsActive(11));
    EXPECT_EQ(Day().PlayCount(), 0);
    EXPECT_TRUE(Day().CanPlayByAds());
    // The next free play comes at the midnight that ends this Monday, and the stored save must
    // hold the same time as the one in memory.
    EXPECT_EQ(Day().NextFreeTime(), LocalMidnight(2024, 1, 2));
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->DailySpot->NextFreeTime(), LocalMidnight(2024, 1, 2));

    const EventView::Parts& card = Card(window);
    EXPECT_TRUE(card.dailySpotView->ActiveSelf());
    EXPECT_EQ(card.title->GetText(), "Old Harbour");
    EXPECT_EQ(card.spotName->GetText(), "Monday market");
    EXPECT_EQ(card.weekday->GetText(), "Monday");
    EXPECT_EQ(NameOf(card.spotPicture->GetSprite()), "thumbnail_11") << "no language version";
    const EventTab::Parts& tab = card.tab->GetParts();
    EXPECT_EQ(NameOf(tab.picture->GetSprite()), "banner_11_en");
    // From 10:00 to midnight is 14 hours, or 14 * 3600 = 50400 seconds.
    EXPECT_EQ(tab.remainingTime->GetText(), Nimbel::DateUtil::RemainingTimeToString(14 * 3600, false));
    EXPECT_FALSE(tab.tabButton->Interactable());
    // The save still has its video play, yet the card does not offer it: while a play is open the
    // play button takes its place. The cost stays visible beside the free notice because it is
    // hidden only when the video is offered.
    EXPECT_EQ(Offer(window), "free play cost 20 ");

    EXPECT_FALSE(card.tipsBubble->ActiveSelf());
    ASSERT_TRUE(Tap(*card.tipsButton.Get()));
    EXPECT_TRUE(card.tipsBubble->ActiveSelf());
    EXPECT_EQ(card.tipsText->GetText(), TextManager::Get("ui_event_daily_hint"));

    ASSERT_TRUE(Play(window));
    EXPECT_EQ(puzzleStages.starts, (std::vector<Start>{{101, 1, 0}}));
    EXPECT_TRUE(User().Spot->HasSpot(11)) << "the stage start owns the spot";
    EXPECT_TRUE(Stored()->Spot->HasSpot(11));
}

TEST_F(EventScreenTest, OnTheSameDayTheCardOffersTheVideoThenThePaidPlay) {
    EventPresenter& window = Open();
    // Clearing the spot closes the open play and adds one to the day's count, which is how these
    // tests use up a play without running a stage.
    Day().SpotClear(11);  // the free play cleared
    // A second status on the same day must keep that count. Treating it as a new day would set the
    // count back to 0 and offer the free play again.
    window.Model()->RequestDailySpotStatus();
    AwaitStatus();
    EXPECT_EQ(Day().PlayCount(), 1) << "nothing reset";
    EXPECT_EQ(Offer(window), "video ");

    // A video closed early opens nothing; one watched to the end opens the play and starts it.
    ASSERT_TRUE(PlayByAd(window));
    EXPECT_EQ(dailySpot.played, 1);
    dailySpot.Finish(false);
    EXPECT_FALSE(Day().IsActive(11));
    EXPECT_TRUE(Day().CanPlayByAds());
    EXPECT_TRUE(puzzleStages.starts.empty());
    // The video can be started again because the one closed early did not use up the day's chance.
    ASSERT_TRUE(PlayByAd(window));
    dailySpot.Finish(true);
    EXPECT_TRUE(Day().IsActive(11));
    EXPECT_FALSE(Day().CanPlayByAds());
    EXPECT_FALSE(Stored()->DailySpot->CanPlayByAds());
    EXPECT_EQ(puzzleStages.starts, (std::vector<Start>{{101, 1, 0}}));

    Day().SpotClear(11);
    window.Model()->RequestDailySpotStatus();
    AwaitStatus();
    // Free play and video are both spent after two clears. That is below the limit of three, so
    // the play button stays clickable and now costs rubies.
    EXPECT_EQ(Offer(window), "play cost 20 ");
}

TEST_F(EventScreenTest, APaidPlayAsksForTwentyRubiesWhateverTheSettingSays) {
    auto setting = std::make_shared<SettingMaster>(*playerdata_testing::Master().Setting->Array().front());
    // With 35 in the master row, finding 20 on the card, in the question and in the request shows
    // that none of them takes its price from this setting.
    setting->daily_event_retry_jem = 35;
    playerdata_testing::Master().Setting = playerdata_testing::Table<SettingMaster>({*setting});
    Day().ResetFreePlay(11, Nimbel::DateUtil::UnixTimeNow());  // today's free play
    Day().SpotClear(11);
    // The video play is opened and cleared as well, so neither a free play nor a video is left and
    // only the paid play remains.
    Day().ActiveByAd(11);
    Day().SpotClear(11);
    // One ruby short of the price, to reach the shortage popup at its boundary.
    Rubies(19);
    EventPresenter& window = Open();
    ASSERT_EQ(Offer(window), "play cost 20 ");

    ASSERT_TRUE(Play(window));
    Settle();
    ASSERT_NE(Top<CommonPopup>(), nullptr);
    EXPECT_EQ(Top<CommonPopup>()->GetParts().title->GetText(), TextManager::Get("ui_ruby_shortage"));
    ASSERT_TRUE(Tap(TopName(), "Cancel"));
    Settle();
    // The shortage is found on the device, before anything is sent.
    EXPECT_TRUE(Server().RequestsTo("/event/daily/open").empty());

    // Exactly the price is enough, and paying it leaves 0 below.
    Rubies(20);
    ASSERT_TRUE(Play(window));
    Settle();
    EXPECT_EQ(TopName(), "CommonPopupSmallNoTitle");
    EXPECT_EQ(TopBody(), "Play once more for 20 rubies?");
    ASSERT_TRUE(Tap(TopName(), "Ok"));
    ASSERT_TRUE(RunUntilServed([&] { return !puzzleStages.starts.empty(); }));
    const auto sent = Server().RequestsTo("/event/daily/open");
    ASSERT_EQ(sent.size(), 1u);
    // Comparing parsed JSON ignores spacing and key order but still fails on an extra or missing
    // field.
    EXPECT_EQ(nlohmann::json::parse(sent[0].body), nlohmann::json({{"virtual_currency_amount", 20}}));
    EXPECT_EQ(User().Ruby.GetTotal(), 0);
    EXPECT_TRUE(Day().IsActive(11));
    // The save keeps the opening time held by the server, not one read from the device. Later
    // statuses compare against it to find an opening the device missed, so the two must be equal
    // after a normal purchase.
    EXPECT_EQ(Day().LastPaidAt(), devserver::DailyEvent(Server()).OpenedAt(userId));
    EXPECT_EQ(Stored()->DailySpot->LastPaidAt(), Day().LastPaidAt());
    EXPECT_EQ(puzzleStages.starts, (std::vector<Start>{{101, 1, 0}}));
    EXPECT_EQ(dailySpot.rubyUsages, std::vector<int32_t>{20});
}

TEST_F(EventScreenTest, AFailedPaidOpeningChangesNothing) {
    Day().ResetFreePlay(11, Nimbel::DateUtil::UnixTimeNow());  // today's free play
    Day().SpotClear(11);
    Day().ActiveByAd(11);
    Day().SpotClear(11);
    Rubies(20);
    EventPresenter& window = Open();
    // The reply is tied to the paid opening's API name and set after the status has been answered,
    // so the error meets the purchase and not the opening of the window.
    Server().Script(Tarka::Network::ApiName::EventOpenDailyEvent, devserver::ScriptedReply::Error(400, 2171));
    ASSERT_TRUE(Play(window));
    Settle();
    // This accepts the question about the price; the popup awaited next is the one that tells of
    // the error.
    ASSERT_TRUE(Tap(TopName(), "Ok"));
    ASSERT_TRUE(RunUntilServed([&] { return !hooks->popups.empty(); }));
    Settle();
    // The play, the rubies, the stage start and the usage record must all wait for a successful
    // answer, or a refused purchase would still leave one of them changed.
    EXPECT_FALSE(Day().IsActive(11));
    EXPECT_EQ(User().Ruby.GetTotal(), 20);
    EXPECT_TRUE(puzzleStages.starts.empty());
    EXPECT_TRUE(dailySpot.rubyUsages.empty());
}

TEST_F(EventScreenTest, APaidOpeningTheDeviceMissedIsRestoredWhenNoPlayIsOpen) {
    const struct {
        const char* name;
        int64_t lastPaidAt;
        int64_t openedAt;
        bool opens;
    } cases[] = {{"later", 1000, 1001, true}, {"equal", 1000, 1000, false}, {"earlier", 1000, 999, false}};
    // Only a server time strictly later than the saved one opens a play. Against a saved 1000,
    // 1001 is a purchase the device never heard of, while 1000 is the one already played and 999
    // is older still.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *User().DailySpot = DailySpotSave();
        Day().ResetFreePlay(11, Nimbel::DateUtil::UnixTimeNow());  // today's free play
        // A paid play is opened and cleared, which leaves the saved payment time in place with no
        // play open.
        Day().ActivatePaidToken(11, c.lastPaidAt);
        Day().SpotClear(11);
        devserver::DailyEvent(Server()).SetOpenedAt(userId, c.openedAt);
        EventPresenter& window = Open();
        EXPECT_EQ(Day().IsActive(11), c.opens);
        EXPECT_EQ(Day().LastPaidAt(), c.opens ? c.openedAt : c.lastPaidAt);
        // The free notice stands for any open play, so a restored paid one shows it too.
        EXPECT_EQ(Card(window).freeContainer->ActiveSelf(), c.opens);
        window.Hide();
        // The window leaves the stack only after its hide has played, and the next case needs an
        // empty stack to open its own.
        ASSERT_TRUE(RunUntil([&] { return Stack().Count() == 0; }, 120));
    }
}

TEST_F(EventScreenTest, AtThreeClearsThePlayButtonIsDisabledWhateverThePlay) {
    Day().ResetFreePlay(11, Nimbel::DateUtil::UnixTimeNow());  // today's free play
    // Activate opens a play without using the video, so after three clears the limit is reached
    // while the video is still on offer.
    for (int i = 0; i < 3; ++i) {
        Day().Activate(11);
        Day().SpotClear(11);
    }
    EventPresenter& window = Open();
    // The limit notice appears, but the video button is not blocked by it. The play button is
    // hidden while the video is offered, so its disabled state shows only further down.
    EXPECT_EQ(Offer(window), "video limit");
    ASSERT_TRUE(PlayByAd(window));
    dailySpot.Finish(true);
    Day().SpotClear(11);  // the video play's clear: a fourth
    window.Model()->RequestDailySpotStatus();
    AwaitStatus();
    // With the video spent the play button returns, disabled because four clears are past the
    // limit of three.
    EXPECT_EQ(Offer(window), "play(disabled) cost 20 limit");
    EXPECT_FALSE(Play(window));
}

TEST_F(EventScreenTest, AChangedDayOrAFailedStatusOnlyAsksForTheStatusAgain) {
    // Set before the window opens, so the error answers its very first status.
    Server().Script(Tarka::Network::ApiName::EventGetDailyEvent, devserver::ScriptedReply::Error(500, 1));
    EventPresenter& window = Open();
    EXPECT_EQ(hooks->popups.size(), 1u);
    // A fresh save holds -1 here, so the failed answer has written nothing to the day.
    EXPECT_EQ(Day().NextFreeTime(), -1) << "the card is not filled";
    // Without a status there is no spot to start, so this tap sends a new request instead. The
    // scripted error was used up by the first one.
    ASSERT_TRUE(Play(window));
    AwaitStatus();
    EXPECT_EQ(Server().RequestsTo("/event/daily").size(), 2u);
    EXPECT_TRUE(puzzleStages.starts.empty()) << "only the status again";
    EXPECT_EQ(Offer(window), "free play cost 20 ");

    // The server's clock passes midnight while the card shows Monday's spot.
    ServerAt(2024, 1, 2, 1);
    Nimbel::DateUtil::SetServerTime(Nimbel::DateUtil::UnixTimeFromDate(
        Nimbel::DateTime(2024, 1, 2, 1, 0, 0, Nimbel::DateTimeKind::Local)));
    ASSERT_TRUE(Play(window));
    AwaitStatus();
    EXPECT_TRUE(puzzleStages.starts.empty());
    EXPECT_EQ(Card(window).spotName->GetText(), "Tuesday tide pools");
}

TEST_F(EventScreenTest, TheWeekdayIsTheServersAndTheNextFreePlayTheDevicesMidnight) {
    // The device still says Monday evening; the server says Tuesday 1 am.
    At(2024, 1, 1, 20);
    ServerAt(2024, 1, 2, 1);
    EventPresenter& window = Open();
    EXPECT_EQ(Day().SpotId(), 12);
    EXPECT_EQ(Card(window).weekday->GetText(), "Tuesday");
    // This is the midnight after the server's Tuesday; the device's Monday evening would lead to 2
    // January instead.
    EXPECT_EQ(Day().NextFreeTime(), LocalMidnight(2024, 1, 3));
    ASSERT_TRUE(Play(window));
    EXPECT_EQ(puzzleStages.starts, (std::vector<Start>{{102, 1, 0}}));
}

}  // namespace
