/*
 * Tests the banner list as a player meets it: which banner shows, what a tap raises and when the
 * time text changes. The fixture sets the language and the server clock, puts a list on the screen
 * and records each raised entry in tapped. Tests run frames and move the clock separately, because
 * frames decide when the text is refreshed and the clock decides what it says.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text/Language.h"
#include "app/time/DateUtil.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Subscription.h"
#include "town/home/HomeEventBannerList.h"
#include "town/testing/HomeHeaderFixture.h"

namespace {

using Nimbel::DateUtil;

// A banner list on the screen, with the pictures of banners 7 and 8 shipped in both languages.
class HomeEventBannerListTest : public town::testing::HomeHeaderFixture {
protected:
    void SetUp() override {
        HomeHeaderFixture::SetUp();
        ShipPictures("Tutorial", {"banner_7", "banner_7_en", "banner_8", "banner_8_en"});
        Tarka::DataType::Language::Current = "en";
        // Sets the server clock before any entry is made, since Entry measures its end time from
        // it.
        DateUtil::SetServerTime(DateUtil::UnixTimeNow());
        engine::GameObject& screen = Screen();
        // The screen object is both the list's host and its container, so the banners are created
        // directly under it.
        list = &screen.AddComponent<HomeEventBannerList>(HomeEventBannerList::Parts{.container = &screen});
        taps = list->OnClickBanner().Subscribe([this](const HomeEventBannerData& data) { tapped.push_back(data); });
    }
    void TearDown() override {
        // The callback writes into this fixture, so it ends before the base class takes its own
        // set-up down.
        taps.Dispose();
        HomeHeaderFixture::TearDown();
    }

    // The end time is absolute, counted from the server clock at this call; moving the clock later
    // shortens the time left.
    static HomeEventBannerData Entry(const char* picture, const char* title, std::int64_t secondsLeft) {
        HomeEventBannerData data;
        data.FinishedAt = DateUtil::ServerUnixTime() + secondsLeft;
        data.BannerAssetBundleName = "daily_spot";
        data.BannerResourceName = picture;
        data.BannerTitle = title;
        return data;
    }
    const HomeEventBanner::Parts& Banner(std::size_t index) { return list->Banners().at(index)->GetParts(); }
    static std::string Time(const HomeEventBanner::Parts& banner) {
        return banner.time->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
    // Searches the object tree instead of the list's own refs, so a banner dropped from the list
    // but left on the screen would be counted.
    std::size_t BannersOnScreen() {
        std::vector<HomeEventBanner*> found;
        list->GetGameObject().GetComponentsInChildren(found, true);
        return found.size();
    }

    HomeEventBannerList* list = nullptr;
    engine::Subscription taps;
    std::vector<HomeEventBannerData> tapped;
};

TEST_F(HomeEventBannerListTest, OfTwoEntriesOnlyTheFirstShowsAndATapRaisesIt) {
    // The 30 spare seconds keep the text at "1 hr left" even if a little time passes during the
    // test; below 3600 it would change to minutes.
    const HomeEventBannerData first = Entry("banner_7", "Today's event", 3600 + 30);
    const HomeEventBannerData second = Entry("banner_8", "Another event", 7200);
    list->SetBannerList({first, second});
    RunFrames(1);

    ASSERT_EQ(list->Banners().size(), 2u);
    EXPECT_TRUE(Banner(0).bannerButton->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Banner(1).bannerButton->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Banner(0).title->GetText(), "Today's event");
    EXPECT_EQ(NameOf(Banner(0).bannerImage->GetSprite()), "banner_7_en") << "the English picture";
    EXPECT_EQ(Time(Banner(0)), "1 hr left");

    ASSERT_TRUE(Tap(*Banner(0).bannerButton.Get()));
    EXPECT_EQ(tapped, std::vector<HomeEventBannerData>{first});

    // A new list takes the place of the old banners.
    list->SetBannerList({second});
    RunFrames(1);
    EXPECT_EQ(BannersOnScreen(), 1u);
    EXPECT_EQ(Banner(0).title->GetText(), "Another event");
    ASSERT_TRUE(Tap(*Banner(0).bannerButton.Get()));
    // The first tap is still recorded, so one further entry shows that the new banner raised its
    // own entry once.
    EXPECT_EQ(tapped, (std::vector<HomeEventBannerData>{first, second}));
}

TEST_F(HomeEventBannerListTest, TheCurrentBannerCountsDownOnceEverySixtyFramesAndShowsZeroOnceOver) {
    list->SetBannerList({Entry("banner_7", "Today's event", 3600 + 30), Entry("banner_8", "Later", 3600 + 30)});
    RunFrames(1);
    ASSERT_EQ(Time(Banner(0)), "1 hr left");

    // The server's clock moves half an hour on.
    DateUtil::SetServerTime(DateUtil::ServerUnixTime() + 1800);
    // One frame has already run, so 58 more bring the count to 59, one short of a refresh; the
    // single frame after that is the 60th.
    RunFrames(HomeEventBannerList::CountdownFrames - 2);
    EXPECT_EQ(Time(Banner(0)), "1 hr left") << "not refreshed on every frame";
    RunFrames(1);
    EXPECT_EQ(Time(Banner(0)), "30 min left");
    EXPECT_EQ(Time(Banner(1)), "1 hr left") << "only the current banner counts down";

    // 1830 less 7200 puts the end 5370 seconds in the past, and the text must stop at 0 instead of
    // going negative.
    DateUtil::SetServerTime(DateUtil::ServerUnixTime() + 7200);
    // A full 60 frames are needed, as the count went back to 0 with the last refresh.
    RunFrames(HomeEventBannerList::CountdownFrames);
    EXPECT_EQ(Time(Banner(0)), "0 min left");
    EXPECT_EQ(list->Banners().size(), 2u) << "an ended banner stays";
}

}  // namespace
