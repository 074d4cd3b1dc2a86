/*
 * Checks when the news page is due, how the notice queue and its file change together, and how the
 * challenge flags follow the progression records. The file is examined in two ways: its raw bytes
 * show whether a save took place, and loading it shows what was kept. The fixture doubles as the
 * notice banner, so that starts can be counted.
 */
#include "playerdata/title/NotificationSave.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/platform/PersistentData.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/testing/SaveRecordFixture.h"
#include "store/LocalData.h"

namespace {

using News = NotificationSave::NewsData;

class NotificationSaveTest : public playerdata::testing::SaveRecordFixture, public INoticeBanner {
protected:
    // Counts the call without taking anything from the queue, so the test alone decides when
    // notices are popped.
    void StartObserveQueue() override { ++started; }
    static std::vector<std::uint8_t> File() { return engine::PersistentData::Read("nt.pbs").data; }

    int started = 0;
};

TEST(NotificationNewsTest, NewsShowsWhenThePageChangedOrTheLastViewIsOverSixHoursOld) {
    const struct {
        int64_t modified, viewed, now;
        bool show;
    } cases[] = {
        {0, 0, 21600, false},      {0, 0, 21601, true},       // a new record shows once the clock is past 6 h
        {900, 1000, 22000, false}, {900, 1000, 22601, true},  // 1000 + 21600 < 22601
        {900, 1000, 22600, false}, {1001, 1000, 1000, true},  // changed after the last view
    };
    for (const auto& c : cases) {
        News news{c.modified, c.viewed};
        EXPECT_EQ(news.IsNeedShowNews(c.now), c.show) << c.modified << " " << c.viewed << " " << c.now;
    }
    // Stored times at either end of their range.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // With kMax as the clock no sum can lie below it, so only a changed page could make the news
    // due.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // kMax + 21600 stops at kMax, which is not below the clock; a wrapped sum would be negative
    // and show the news.
    EXPECT_FALSE((News{0, kMax}.IsNeedShowNews(kMax)));
    EXPECT_TRUE((News{0, kMin}.IsNeedShowNews(0)));
    // The change after the last view decides alone here, even with the clock at its lowest value.
    EXPECT_TRUE((News{kMax, kMax - 1}.IsNeedShowNews(kMin)));
    // One second past the edge: kMax - 21599 + 21600 would be kMax + 1 and is held at kMax.
    EXPECT_FALSE((News{kMin, kMax - 21599}.IsNeedShowNews(kMax)));
}

TEST_F(NotificationSaveTest, NoticesComeOutInOrderAndEveryChangeRewritesTheFile) {
    NotificationSave notices;
    // Must come before the first notice, or that start would go uncounted.
    PlayerDataServices::NoticeBanner.Set(*this);

    notices.AddNotification(1, "first");
    const auto afterFirst = File();
    notices.AddNotification(2, "second");
    const auto afterSecond = File();
    EXPECT_EQ(started, 2);
    EXPECT_NE(afterFirst, afterSecond);
    EXPECT_EQ(Nimbel::LocalData::Load<NotificationSave>("nt.pbs").Queue().size(), 2u);

    const auto first = notices.PopNotification();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, (NotificationSave::NotificationData{1, "first"}));
    const auto afterPop = File();
    EXPECT_NE(afterPop, afterSecond);
    EXPECT_EQ(notices.PopNotification()->Body, "second");
    EXPECT_FALSE(notices.HasNotification());

    // Each save is salted anew, so even an unchanged record would give other bytes; equal bytes
    // therefore mean that no save ran.
    const auto afterLastPop = File();
    EXPECT_EQ(notices.PopNotification(), std::nullopt);
    EXPECT_EQ(File(), afterLastPop);  // an empty queue writes nothing
    EXPECT_TRUE(Nimbel::LocalData::Load<NotificationSave>("nt.pbs").Queue().empty());
}

TEST_F(NotificationSaveTest, TheNewsStateSurvivesInTheFileButTheFlagsDoNot) {
    NotificationSave notices;
    notices.News().UpdateLastModified(900);
    notices.News().UpdateLastViewed(1000);
    notices.SetCoupon(true);
    // The news setters change memory only, so without this call there would be no file to load.
    ASSERT_TRUE(notices.Save());
    const auto loaded = Nimbel::LocalData::Load<NotificationSave>("nt.pbs");
    EXPECT_EQ(loaded.News(), (News{900, 1000}));
    // The flag was true when the record was saved; the loaded record starts from the default
    // instead.
    EXPECT_FALSE(loaded.Coupon().Value());
}

TEST_F(NotificationSaveTest, TheChallengeFlagsFollowTheProgressionRecordsAndCombine) {
    NotificationSave notices;
    // Created while all flags are false and kept to the end, so each later check on it shows that
    // it follows changes.
    const auto all = notices.AchievedAllChallenge();
    EXPECT_FALSE(all->Value());

    // Entry 4, still false, is what raises the flag: the flag falls once its reward is received
    // below, although entry 3 stays.
    ChallengeSave challenge = FromJson<ChallengeSave>("[[[3, true], [4, false]]]");
    ChallengeDailySave daily;
    notices.UpdateChallengeNotification(challenge, daily);
    EXPECT_TRUE(notices.AchievedChallenge().Value());
    EXPECT_FALSE(notices.AchievedDailyChallenge().Value());
    EXPECT_TRUE(all->Value());

    challenge.SetReceiveReward(4);
    notices.UpdateChallengeNotification(challenge, daily);
    EXPECT_FALSE(all->Value());

    // Only the third element has an entry, so the weekly flag has to raise the combined one by
    // itself.
    const auto weekly = FromJson<ChallengeDailySave>("[[], 0, [[9, 0, 5, 0, true, false]], 0]");
    notices.UpdateChallengeNotification(challenge, weekly);
    EXPECT_TRUE(notices.AchievedWeeklyChallenge().Value());
    EXPECT_TRUE(all->Value());
    EXPECT_TRUE(notices.AchievedAllChallenge()->Value());  // a new one starts from the current flags
}

}  // namespace
