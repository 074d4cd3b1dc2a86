/*
 * Runs the header's presenter and view against a real user record on the fixture's screen and
 * checks the texts and active flags of the view's parts. A test that cares about starting values
 * sets the record first, because the first call of Header(), directly or through Parts() and
 * Strip(), attaches the header and reads that record. Later changes to the record are then
 * expected on the parts: at once for rubies and profile, after counted frames for hearts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/core/GameObject.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "shop/shop/ShopPresenter.h"
#include "town/home/HomeHeaderPresenter.h"
#include "town/testing/HomeHeaderFixture.h"

namespace {

using town::testing::RecordingStrip;

// One header with the player's strip, on the screen.
class HomeHeaderTest : public town::testing::HomeHeaderFixture {
protected:
    // Attaches on the first call and returns the same header afterwards. The one frame run here
    // already counts towards the 30 of the heart refresh.
    HomeHeaderPresenter& Header() {
        if (!_header) {
            _header = HomeHeaderPresenter::Attach(Screen());
            RunFrames(1);
        }
        return *_header;
    }
    const HomeHeaderView::Parts& Parts() { return Header().View()->GetParts(); }
    RecordingStrip& Strip() { return dynamic_cast<RecordingStrip&>(*Parts().profile.Get()); }

private:
    HomeHeaderPresenter* _header = nullptr;
};

TEST_F(HomeHeaderTest, HeartsReadCurrentOfMaximumAndTheTimeToTheNextOneOnlyBelowTheMaximum) {
    struct Case {
        HeartData hearts;
        const char* count;
        const char* timer;  // null: no timer
    };
    // Current hearts, maximum and seconds left: 65 seconds read 1:05, 3600 stay 60:00 because
    // minutes do not roll over into hours, and -3 is held at 0:00.
    const Case cases[] = {
        {{7, 5, 0}, "7/5", nullptr},  // a gift above the maximum
        {{5, 5, 120}, "5/5", nullptr},
        {{3, 5, 65}, "3/5", "1:05"},
        {{0, 5, 3600}, "0/5", "60:00"},
        {{4, 5, -3}, "4/5", "0:00"},
    };
    HomeHeaderView& view = *Header().View();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        view.UpdateHeart(c.hearts);
        EXPECT_EQ(Parts().heartCount->GetText(), c.count);
        EXPECT_EQ(Parts().heartBase->ActiveSelf(), c.timer != nullptr);
        // At or above the maximum the view leaves the timer's old text under the hidden base, so
        // there is no text to compare.
        if (c.timer) {
            EXPECT_EQ(Parts().heartRecoverTime->GetText(), c.timer);
        }
    }
}

TEST_F(HomeHeaderTest, TheHeartsAreReadFromTheRecordAtOnceAndAgainEveryThirtyFrames) {
    *User().Heart = StaminaSave::Create(5, 65);
    User().Heart->Recover(2, true);
    Header();
    EXPECT_EQ(Parts().heartCount->GetText(), "7/5");
    EXPECT_FALSE(Parts().heartBase->ActiveSelf());

    User().Heart->Consume(3);
    // Header() has run frame 1, so these 28 end on frame 29 with the old text still up; the single
    // frame after them is the 30th and reads the record again.
    RunFrames(HomeHeaderPresenter::HeartFrames - 2);
    EXPECT_EQ(Parts().heartCount->GetText(), "7/5") << "not refreshed on every frame";
    RunFrames(1);
    EXPECT_EQ(Parts().heartCount->GetText(), "4/5");
    EXPECT_TRUE(Parts().heartBase->ActiveSelf());
    // Half a second of the 65 has gone by.
    EXPECT_EQ(Parts().heartRecoverTime->GetText(), "1:04");
}

TEST_F(HomeHeaderTest, RubiesShowAtOnceWhileTheHeaderAnimationIsOffAndCountUpAfter) {
    User().Ruby.SetRuby(40);
    User().SetIsHeaderAnimation(false);
    Header();
    CountUpText& ruby = *Parts().ruby.Get();
    EXPECT_EQ(ruby.CurrentValue(), 40) << "the total it found";

    // No frame runs between this change and its checks, so the total has to arrive through the
    // subscription.
    User().Ruby.SetRuby(90);
    EXPECT_FALSE(ruby.IsCounting());
    EXPECT_EQ(ruby.CurrentValue(), 90);

    User().SetIsHeaderAnimation(true);
    User().Ruby.SetRuby(190);
    EXPECT_TRUE(ruby.IsCounting());
    EXPECT_LT(ruby.CurrentValue(), 190);
    ASSERT_TRUE(RunUntil([&] { return !ruby.IsCounting(); }, 120));
    EXPECT_EQ(ruby.CurrentValue(), 190);
}

TEST_F(HomeHeaderTest, TheHeartAndRubyButtonsOpenTheShopOnTheirTabs) {
    *User().Tutorial = engine::codec::Serializer::Deserialize<TutorialSave>(
        engine::codec::JsonConverter::ToMessagePack("[0, true]"));
    struct Case {
        engine::Ref<engine::Button> button;
        ShopType tab;
    };
    for (const Case& c : {Case{Parts().heartButton, ShopType::Heart}, Case{Parts().rubyButton, ShopType::Ruby}}) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        ASSERT_TRUE(Tap(*c.button.Get()));
        auto* shop = Top<ShopPresenter>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->Model()->CurrentTab, c.tab);
        // The shop has to go before the next case, or Top could find this window instead of the
        // one the next tap opens.
        Stack().Pop();
        RunFrames(2);
    }
}

TEST_F(HomeHeaderTest, ThePlayersStripFollowsTheProfileAndHidesAlone) {
    // Levels 1, 2 and 3 start at 0, 100 and 300 experience.
    ProfileSave& profile = *User().Profile;
    profile.UpdateLevelFromXp(profile.Xp);
    profile.SetIconAndName(3, "Ren");
    Header();
    EXPECT_EQ(Strip().level, 1);
    EXPECT_EQ(Strip().xp, "0/100");
    EXPECT_EQ(Strip().name, "Ren");
    EXPECT_EQ(Strip().icon, 3);

    // 130 experience is 30 past the start of level 2 at 100, and that level spans 300 - 100 = 200,
    // hence 30/200.
    profile.AddXp(130);
    EXPECT_EQ(Strip().level, 2);
    EXPECT_EQ(Strip().xp, "30/200");
    profile.SetIconAndName(5, "Mio");
    EXPECT_EQ(Strip().name, "Mio");
    EXPECT_EQ(Strip().icon, 5);

    Header().HideProfile();
    EXPECT_FALSE(Strip().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Parts().heartCount->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Parts().ruby->GetGameObject().ActiveInHierarchy());
}

}  // namespace
