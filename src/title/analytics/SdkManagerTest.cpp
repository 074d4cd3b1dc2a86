/*
 * Checks which analytics events and attribution calls the reporting component produces, by
 * comparing them with what the engine's analytics and attribution classes recorded. The first
 * fixture needs only an engine and makes the component on request with a chosen key. The second
 * one adds a saved user and a clock that the tests can move, because the daily status depends on
 * the time kept in the profile. Events are sent through the static operations, so a component must
 * exist before they are called.
 */
#include "title/analytics/SdkManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/time/DateUtil.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/Attribution.h"
#include "engine/testing/EngineFixture.h"
#include "playerdata/UserManager.h"
#include "playerdata/testing/GameFixture.h"

namespace {

using engine::AnalyticsEvent;

class SdkManagerTest : public engine::testing::EngineFixture {
protected:
    // The component has registered itself by the time this returns, so static events can be sent
    // straight away without running a frame.
    SdkManager& Make(std::string key = "attribution-key") {
        return GetEngine().CreateObject("Sdk").AddComponent<SdkManager>(std::move(key));
    }
};

// The 7 passed as lanterns must not appear among the parameters, and the advert event must add
// nothing, so five calls leave four events.
TEST_F(SdkManagerTest, EachEventGoesOutWithItsNameAndItsParametersInOrder) {
    Make();
    SdkManager::StagePlayEvent(101, 3, 2, true, 95, 4, 7, 25);
    SdkManager::TutorialEvent(12, false);
    SdkManager::TutorialEvent(13, true);
    SdkManager::TreasureEvent(false);
    SdkManager::AdMovieEvent(SdkManager::AdMovieType::Gacha);

    const std::vector<AnalyticsEvent> expected = {
        {"spot_play",
         {{"spot", int64_t{101}},
          {"stage", int64_t{3}},
          {"level", int64_t{2}},
          {"isCleared", true},
          {"use_time", int64_t{95}},
          {"use_loupe", int64_t{4}},
          {"remaining_sec", int64_t{25}}}},
        {"tutorial", {{"progress", std::string("12")}}},
        {"tutorial", {{"progress", std::string("finish")}}},
        {"treasure", {{"open", false}}},
    };
    EXPECT_EQ(engine::Analytics::Events(), expected);
}

// Each case passes parameter 9 and amount 120, so a 9 that turns up outside Shop and Gacha would
// show as a difference. The cast 42 matches no member and must go out by its number.
TEST_F(SdkManagerTest, RubyUsageIsNamedByTheMemberAndOnlyShopAndGachaSendTheirParameter) {
    using Type = SdkManager::GemUsageType;
    struct Case {
        Type type;
        AnalyticsEvent expected;
    };
    const Case cases[] = {
        {Type::Shop, {"ruby_usage_Shop", {{"amount", int64_t{120}}, {"shop_id", int64_t{9}}}}},
        {Type::ShopHeartRecover, {"ruby_usage_ShopHeartRecover", {{"amount", int64_t{120}}}}},
        {Type::DailyEvent, {"ruby_usage_DailyEvent", {{"amount", int64_t{120}}}}},
        {Type::OtherTrunk, {"ruby_usage_OtherTrunk", {{"amount", int64_t{120}}}}},
        {Type::PuzzleShopHeartRecover, {"ruby_usage_PuzzleShopHeartRecover", {{"amount", int64_t{120}}}}},
        {Type::PuzzleShop, {"ruby_usage_PuzzleShop", {{"amount", int64_t{120}}}}},
        {Type::Gacha, {"ruby_usage_Gacha", {{"amount", int64_t{120}}, {"gacha_count", int64_t{9}}}}},
        {static_cast<Type>(42), {"ruby_usage_42", {{"amount", int64_t{120}}}}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.name);
        // The recorded events build up over calls, so they are emptied to compare one case at a
        // time.
        engine::Analytics::Reset();
        SdkManager::RubyUsageEvent(c.type, 9, 120);
        EXPECT_EQ(engine::Analytics::Events(), std::vector<AnalyticsEvent>{c.expected});
    }
}

// The refused second "a" leaves the first value, 1, in place. The first event carries it away, and
// the second goes out with no parameters.
TEST_F(SdkManagerTest, ParametersGoWithTheNextEventOnlyAndANameTwiceIsRefused) {
    SdkManager& sdk = Make();
    sdk.AddParameter("a", int64_t{1});
    EXPECT_THROW(sdk.AddParameter("a", int64_t{2}), std::logic_error);
    sdk.SendCustomEvent("first");
    sdk.SendCustomEvent("second");
    EXPECT_EQ(engine::Analytics::Events(),
              (std::vector<AnalyticsEvent>{{"first", {{"a", int64_t{1}}}}, {"second", {}}}));
}

// The count is traced step by step: the resume makes 1, the first Init makes 2, the second Init
// adds nothing, and the last resume makes 3.
TEST_F(SdkManagerTest, AttributionConnectsOnTheFirstTapOnlyAndAgainOnEveryResume) {
    SdkManager& sdk = Make();
    engine::AppPause::SetPaused(true);
    engine::AppPause::SetPaused(false);
    EXPECT_EQ(engine::Attribution::ConnectCount(), 1) << "a resume connects before the first tap too";
    sdk.Init();
    sdk.Init();
    EXPECT_EQ(engine::Attribution::ConnectCount(), 2);
    engine::AppPause::SetPaused(true);
    EXPECT_EQ(engine::Attribution::ConnectCount(), 2) << "a pause does nothing";
    engine::AppPause::SetPaused(false);
    EXPECT_EQ(engine::Attribution::ConnectCount(), 3);
    for (const auto& call : engine::Attribution::Calls()) EXPECT_EQ(call.key, "attribution-key");

    sdk.SendEvent("first_purchase", "");
    sdk.SendEvent("purchase", "120");
    const auto& calls = engine::Attribution::Calls();
    // Three connects and two events, in order of calling, which puts the events at indexes 3 and
    // 4. An empty value must arrive as no value at all, not as an empty string.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3].value, std::nullopt);
    EXPECT_EQ(calls[4].value, "120");
}

// The empty key is checked inside the connect itself, so it stops both the first tap and the
// resume. Analytics does not depend on the key.
TEST_F(SdkManagerTest, WithoutAKeyTheAttributionSdkIsNeverTouchedButEventsAreRecorded) {
    SdkManager& sdk = Make("");
    sdk.Init();
    engine::AppPause::SetPaused(true);
    engine::AppPause::SetPaused(false);
    SdkManager::TreasureEvent(true);
    EXPECT_TRUE(engine::Attribution::Calls().empty());
    EXPECT_EQ(engine::Analytics::Events().size(), 1u);
}

TEST_F(SdkManagerTest, ANewInstanceReplacesTheOldComponentButNotItsObject) {
    SdkManager& first = Make();
    EXPECT_EQ(SdkManager::Instance(), &first);
    SdkManager& second = GetEngine().CreateObject("Sdk2").AddComponent<SdkManager>("attribution-key");
    EXPECT_EQ(SdkManager::Instance(), &second);
    // The replaced component is destroyed through the engine, so a frame is run before looking for
    // it.
    RunFrames(1);
    ASSERT_NE(Find("Sdk"), nullptr);
    EXPECT_EQ(Find("Sdk")->GetComponent<SdkManager>(), nullptr);
    // The destroyed one no longer hears resumes.
    engine::AppPause::SetPaused(true);
    engine::AppPause::SetPaused(false);
    // The second instance accounts for this one connect; a listener left over from the first would
    // add another.
    EXPECT_EQ(engine::Attribution::ConnectCount(), 1);

    GetEngine().Destroy(*Find("Sdk2"));
    RunFrames(1);
    EXPECT_EQ(SdkManager::Instance(), nullptr);
    SdkManager::TreasureEvent(true);
    // The earlier steps sent no events either, so anything found here would come from the call
    // just above.
    EXPECT_TRUE(engine::Analytics::Events().empty()) << "no instance, no event";
}

// The daily status reads and writes the saved profile.
class SdkManagerDailyStatusTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The empty key keeps attribution out of these tests, which look at analytics and the
        // saved profile.
        GetEngine().CreateObject("Sdk").AddComponent<SdkManager>("");
        User().Profile->Level = 7;
    }
    static int DailyEvents() {
        int count = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& event : engine::Analytics::Events()) count += event.name == "user_daily_status";
        return count;
    }
    // Drops the user manager first, so the value read is the saved one and not the profile still
    // in memory. References to the earlier user must not be used afterwards.
    static int64_t StoredLastSend() {
        UserManager::ResetInstance();
        return UserManager::Instance().User->Profile->LastSendUpdateEvent;
    }
};

// The total is 30 + 12 = 42. At 86399 s the status is held and the stored time stays put; one
// second later the difference is exactly 86400, which is enough, and the stored time moves to that
// moment.
TEST_F(SdkManagerDailyStatusTest, TheFirstLoginSendsTheBalanceAndOneWithinADayDoesNot) {
    const int64_t start = Nimbel::DateUtil::UnixTimeNow();
    SdkManager::DailyStatusEvent({.free_amount = 30, .paid_amount = 12});
    ASSERT_EQ(engine::Analytics::Events().size(), 1u);
    EXPECT_EQ(engine::Analytics::Events()[0], (AnalyticsEvent{"user_daily_status",
                                                              {{"level", int64_t{7}},
                                                               {"ruby_free", int64_t{30}},
                                                               {"ruby_paid", int64_t{12}},
                                                               {"ruby_total", int64_t{42}}}}));
    EXPECT_EQ(StoredLastSend(), start) << "the time is saved with the user save";

    Clock().Advance(86399);
    SdkManager::DailyStatusEvent({.free_amount = 1, .paid_amount = 1});
    EXPECT_EQ(DailyEvents(), 1);
    EXPECT_EQ(StoredLastSend(), start);

    Clock().Advance(1);
    SdkManager::DailyStatusEvent({.free_amount = 1, .paid_amount = 1});
    EXPECT_EQ(DailyEvents(), 2);
    EXPECT_EQ(StoredLastSend(), start + 86400);
}

// Two days back, the difference is -172800 s, which is below the interval. Advancing two days only
// returns to the stored time, a difference of 0, so the status is still held. One more day makes
// it 86400, and the second event goes out.
TEST_F(SdkManagerDailyStatusTest, AClockSetBackHoldsTheStatusUntilADayAfterTheStoredTime) {
    SdkManager::DailyStatusEvent({});
    Clock().SetUtcNow(Clock().UtcNow() - std::chrono::hours(48));
    SdkManager::DailyStatusEvent({});
    Clock().Advance(2 * 86400);
    SdkManager::DailyStatusEvent({});
    EXPECT_EQ(DailyEvents(), 1);
    Clock().Advance(86400);
    SdkManager::DailyStatusEvent({});
    EXPECT_EQ(DailyEvents(), 2);
}

}  // namespace
