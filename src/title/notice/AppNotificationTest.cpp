#include "title/notice/AppNotification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/UserManager.h"
#include "store/LocalData.h"
#include "store/SaveName.h"
#include "title/testing/NoticeFixture.h"

namespace {

// Frames of 1/60 s: a banner is 0.5 s in, 3 s held and 0.5 s out.
constexpr int kBannerFrames = 240;
constexpr int kSlack = 3;

class AppNotificationTest : public title_testing::NoticeFixture {
protected:
    void SetUp() override {
        NoticeFixture::SetUp();
        banner = AppNotification::Instance();
        ASSERT_NE(banner, nullptr);
        for (const char* scene : {"Home", "Puzzle"})
            GetEngine().GetScenes().Register(scene, [](engine::Scene&) {});
    }

    static NotificationSave& Notices() { return *UserManager::Instance().Notification; }
    engine::GameObject& Panel() { return banner->GetParts().container->GetGameObject(); }
    float PanelY() { return engine::RectTransform::Of(Panel())->AnchoredPosition().y; }
    float PanelAlpha() { return banner->GetParts().container->Alpha(); }
    std::string Title() { return banner->GetParts().title->GetText(); }
    std::string Body() { return banner->GetParts().body->GetText(); }

    // Runs frames and notes each banner as it starts: its body and the frame, counted from the call.
    struct Start {
        std::string body;
        int frame;
    };
    std::vector<Start> RunRecording(int frames) {
        std::vector<Start> starts;
        std::string last = Body();
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            if (Body() != last) starts.push_back({Body(), i});
            last = Body();
        }
        return starts;
    }

    void LoadScene(const std::string& name) {
        GetEngine().GetScenes().LoadScene(name);
        RunFrames(1);
        ASSERT_EQ(GetEngine().GetScenes().ActiveSceneName(), name);
    }

    AppNotification* banner = nullptr;
};

TEST_F(AppNotificationTest, QueuedNoticesShowOneAfterAnotherForFourSecondsEach) {
    EXPECT_FALSE(Panel().ActiveSelf()) << "hidden until the first notice";
    Notices().AddNotification(1, "Find 10 keys");
    // The first banner starts at once, in place, fully opaque.
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(PanelY(), AppNotification::HiddenY);
    EXPECT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(Title(), "Challenge cleared");
    EXPECT_EQ(Body(), "You achieved \"Find 10 keys\"!");

    // A second start while it shows starts no second loop: the notices wait their turn.
    Notices().AddNotification(2, "Play 3 puzzles");
    Notices().AddNotification(3, "Clear 5 spots");
    EXPECT_EQ(Notices().Queue().size(), 2u);
    EXPECT_EQ(Nimbel::LocalData::Load<NotificationSave>(SaveName::Notification).Queue().size(), 2u);

    RunFrames(15);
    EXPECT_LT(PanelY(), AppNotification::HiddenY);
    EXPECT_GT(PanelY(), AppNotification::ShownY);
    RunFrames(20);
    EXPECT_EQ(PanelY(), AppNotification::ShownY) << "in after 0.5 s";
    RunFrames(170);
    EXPECT_EQ(PanelY(), AppNotification::ShownY) << "held for 3 s";
    EXPECT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(Notices().Queue().size(), 2u);
    RunFrames(20);
    EXPECT_GT(PanelY(), AppNotification::ShownY) << "on its way out";
    EXPECT_LT(PanelAlpha(), 1.0f);

    const std::vector<Start> starts = RunRecording(2 * kBannerFrames + 30);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].body, "You achieved \"Play 3 puzzles\"!");
    EXPECT_EQ(starts[1].body, "You achieved \"Clear 5 spots\"!");
    // The second banner starts 4 s after the first (225 frames were run before recording).
    EXPECT_NEAR(225 + starts[0].frame, kBannerFrames, kSlack);
    EXPECT_NEAR(starts[1].frame - starts[0].frame, kBannerFrames, kSlack);
    EXPECT_EQ(Title(), "Weekly challenge cleared");

    // Gone: transparent above the screen, the object still on, the loop over and the file empty.
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_EQ(PanelY(), AppNotification::HiddenY);
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_TRUE(Nimbel::LocalData::Load<NotificationSave>(SaveName::Notification).Queue().empty());
}

TEST_F(AppNotificationTest, NothingShowsOverAPuzzleAndTheQueueIsCheckedEveryFiveSeconds) {
    LoadScene("Puzzle");
    Notices().AddNotification(1, "Find 10 keys");
    EXPECT_TRUE(banner->IsShowing());
    RunFrames(540);
    EXPECT_EQ(Notices().Queue().size(), 1u) << "held back for 9 s of puzzle";
    EXPECT_FALSE(Panel().ActiveSelf());

    // Left at 9 s: the banner waits for the check at 10 s.
    LoadScene("Home");
    const std::vector<Start> starts = RunRecording(kBannerFrames);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(541 + starts[0].frame, 600, kSlack);
    EXPECT_TRUE(Notices().Queue().empty());
}

TEST_F(AppNotificationTest, NoticesLeftByAnEarlierRunWaitForTheNextOne) {
    // An earlier run that quit with two notices still queued.
    PlayerDataServices::NoticeBanner.Reset();
    NotificationSave earlier;
    earlier.AddNotification(1, "left one");
    earlier.AddNotification(2, "left two");
    // The next start-up loads them: nothing but a new notice starts the banner.
    TitleRegistration::Register();
    UserManager::Instance().Notification =
        std::make_shared<NotificationSave>(Nimbel::LocalData::Load<NotificationSave>(SaveName::Notification));
    RunFrames(kBannerFrames);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_EQ(Notices().Queue().size(), 2u);

    Notices().AddNotification(3, "new one");
    EXPECT_EQ(Body(), "You achieved \"left one\"!");
    const std::vector<Start> starts = RunRecording(2 * kBannerFrames + 10);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].body, "You achieved \"left two\"!");
    EXPECT_EQ(starts[1].body, "You achieved \"new one\"!");
}

TEST_F(AppNotificationTest, ALoopThatFailsLetsLaterNoticesShow) {
    // A loop cut short: the banner's tweens killed as it slides in.
    Notices().AddNotification(1, "first");
    Notices().AddNotification(1, "second");
    RunFrames(10);
    ASSERT_GT(engine::Tween::KillAll(banner), 0);
    RunFrames(2);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_EQ(Notices().Queue().size(), 1u) << "the rest waits for the next notice";

    Notices().AddNotification(1, "third");
    EXPECT_EQ(Body(), "You achieved \"second\"!") << "a new loop starts with the oldest";
    std::vector<Start> starts = RunRecording(2 * kBannerFrames + 10);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].body, "You achieved \"third\"!");
    EXPECT_FALSE(banner->IsShowing());

    // A loop that raises: the record is gone when the banner looks for the next notice.
    ExpectExceptions();
    Notices().AddNotification(2, "fourth");
    Notices().AddNotification(2, "fifth");
    std::shared_ptr<NotificationSave> record = UserManager::Instance().Notification;
    UserManager::Instance().Notification = nullptr;
    RunFrames(kBannerFrames + 10);
    EXPECT_EQ(ReportedExceptions().size(), 1u) << "the failure is reported";
    EXPECT_FALSE(banner->IsShowing());

    UserManager::Instance().Notification = record;
    record->AddNotification(3, "sixth");
    EXPECT_EQ(Body(), "You achieved \"fifth\"!");
    starts = RunRecording(2 * kBannerFrames + 10);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].body, "You achieved \"sixth\"!");
    EXPECT_FALSE(banner->IsShowing());
}

}  // namespace
