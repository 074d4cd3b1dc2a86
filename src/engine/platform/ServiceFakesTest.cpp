#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AppPause.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebView.h"

namespace engine {
namespace {

// Resetting on both sides gives each test fresh counts, such as a CreatedCount of exactly 1, and
// leaves no records behind for other tests.
class ServiceFakesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }
};

TEST_F(ServiceFakesTest, AWebViewPageStartsOnTheMainThreadLaterAndLoadsOnlyWhenLetThrough) {
    WebView view;
    std::vector<std::string> started;
    std::vector<std::pair<int32_t, std::string>> finished;
    view.SetOnPageStarted([&](const std::string& url) {
        started.push_back(url);
        // Returning false refuses the page, so the address itself decides which navigation is
        // blocked.
        return url.find("refused") == std::string::npos;
    });
    view.SetOnPageFinished(
        [&](WebView&, int32_t status, const std::string& url) { finished.emplace_back(status, url); });

    view.Load("https://a.test/one");
    EXPECT_TRUE(started.empty()) << "a navigation is delivered in a later task phase";
    MainThreadDispatcher::Drain();
    EXPECT_EQ(view.CurrentUrl(), "https://a.test/one");

    view.FollowLink("https://a.test/refused");
    MainThreadDispatcher::Drain();
    // The refused page was announced to the handler but did not replace the current one.
    EXPECT_EQ(view.CurrentUrl(), "https://a.test/one");

    // The status is read when the navigation is delivered, so it must be set before the Drain.
    view.SetNextStatus(404);
    view.FollowLink("https://a.test/two");
    MainThreadDispatcher::Drain();
    EXPECT_EQ(started, (std::vector<std::string>{"https://a.test/one", "https://a.test/refused",
                                                 "https://a.test/two"}));
    // Two entries against three started: a refused page has no finish.
    EXPECT_EQ(finished, (std::vector<std::pair<int32_t, std::string>>{{200, "https://a.test/one"},
                                                                      {404, "https://a.test/two"}}));
    // Followed links are not counted as load requests.
    EXPECT_EQ(view.LoadRequests(), std::vector<std::string>{"https://a.test/one"});
    // The history is now one, two with the second current. Going back and forward moves within it
    // at once, so no Drain is needed.
    ASSERT_TRUE(view.CanGoBack());
    view.GoBack();
    EXPECT_EQ(view.CurrentUrl(), "https://a.test/one");
    EXPECT_TRUE(view.CanGoForward());
    view.GoForward();
    EXPECT_EQ(view.CurrentUrl(), "https://a.test/two");
}

TEST_F(ServiceFakesTest, AWebViewGoneBeforeItsNavigationArrivesHearsNothing) {
    bool called = false;
    {
        WebView view;
        // The assignment both records the call and yields true, which would let the page load.
        view.SetOnPageStarted([&](const std::string&) { return called = true; });
        view.Load("https://a.test/");
        EXPECT_EQ(WebView::Live().size(), 1u);
    }
    // The navigation is still queued although its view is gone; running it must reach no handler.
    MainThreadDispatcher::Drain();
    EXPECT_FALSE(called);
    EXPECT_TRUE(WebView::Live().empty());
    // The count covers views ever created, so destroying one does not lower it.
    EXPECT_EQ(WebView::CreatedCount(), 1);
}

TEST_F(ServiceFakesTest, AWebViewsCloseRequestAsksItsHandler) {
    WebView view;
    view.Show();
    view.SetOnShouldClose([](WebView&) { return false; });
    view.RequestClose();
    EXPECT_FALSE(view.ClosedItself());
    EXPECT_TRUE(view.IsVisible());
    // An empty function removes the handler, and without one a close request is granted.
    view.SetOnShouldClose({});
    view.RequestClose();
    EXPECT_TRUE(view.ClosedItself());
    EXPECT_FALSE(view.IsVisible());
}

TEST_F(ServiceFakesTest, RewardedAdEventsRaisedOnAnotherThreadReachTheHandlersUntilTheAdIsGone) {
    // Atomic because the handlers run on the raising thread.
    std::atomic<int> loaded{0};
    std::atomic<int> rewards{0};
    auto ad = std::make_unique<RewardedAd>("unit-1");
    ad->SetHandlers(
        {.onLoaded = [&] { ++loaded; }, .onUserEarnedReward = [&](const AdReward&) { ++rewards; }});
    ad->LoadAd(AdRequest{});
    ad->Show();
    // The shared control outlives the ad, which lets the test raise an event after the ad's
    // destruction.
    std::shared_ptr<RewardedAd::Control> control = RewardedAd::Latest();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->AdUnitId(), "unit-1");
    EXPECT_EQ(control->LoadCount(), 1);
    EXPECT_EQ(control->ShowCount(), 1);

    std::thread([&] {
        control->RaiseLoaded();
        control->RaiseUserEarnedReward();
        control->RaiseClosed();  // no handler: nothing happens
    }).join();
    EXPECT_EQ(loaded.load(), 1);
    EXPECT_EQ(rewards.load(), 1);

    ad.reset();
    EXPECT_TRUE(control->Destroyed());
    // With the ad gone the event is dropped, so the loaded count stays at 1.
    std::thread([&] { control->RaiseLoaded(); }).join();
    EXPECT_EQ(loaded.load(), 1);
    EXPECT_EQ(RewardedAd::Created().size(), 1u);
}

TEST_F(ServiceFakesTest, MobileAdsInitialisationCompletesWhenTheTestSaysSo) {
    int completions = 0;
    MobileAds::Initialize([&](const MobileAds::InitializationStatus& statuses) {
        // Adds the number of adapters reported, so one completion with a single adapter adds 1.
        // The second completion below must add nothing, as the callback is used once.
        completions += static_cast<int>(statuses.size());
    });
    EXPECT_EQ(MobileAds::InitializeCount(), 1);
    EXPECT_EQ(completions, 0);
    MobileAds::CompleteInitialization({{"adapter", AdapterStatus{}}});
    MobileAds::CompleteInitialization({{"adapter", AdapterStatus{}}});
    EXPECT_EQ(completions, 1);
}

TEST_F(ServiceFakesTest, AttributionRecordsConnectsAndEventsByKey) {
    Attribution& sdk = Attribution::GetInstance("key-1");
    // Comparing addresses proves that one key gives one shared instance.
    EXPECT_EQ(&sdk, &Attribution::GetInstance("key-1"));
    sdk.Connect();
    sdk.SendEvent("level_up");
    sdk.SendEvent("purchase", "120");
    using Call = Attribution::Call;
    EXPECT_EQ(Attribution::Calls(),
              (std::vector<Call>{{Attribution::CallKind::Connect, "key-1", "", {}},
                                 {Attribution::CallKind::Event, "key-1", "level_up", {}},
                                 {Attribution::CallKind::Event, "key-1", "purchase", "120"}}));
    EXPECT_EQ(Attribution::ConnectCount(), 1);
    ResetPlatform();
    EXPECT_TRUE(Attribution::Calls().empty());
}

TEST_F(ServiceFakesTest, PauseListenersHearEachChangeOnce) {
    std::vector<bool> heard;
    const uint64_t id = AppPause::AddListener([&](bool paused) { heard.push_back(paused); });
    AppPause::SetPaused(true);
    // Repeating the current state is no change, so listeners are not called.
    AppPause::SetPaused(true);
    AppPause::SetPaused(false);
    AppPause::RemoveListener(id);
    // The listener is gone, so this change is missing from what was heard, yet the paused state
    // still follows it.
    AppPause::SetPaused(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(AppPause::IsPaused());
    ResetPlatform();
    EXPECT_FALSE(AppPause::IsPaused());
}

}  // namespace
}  // namespace engine
