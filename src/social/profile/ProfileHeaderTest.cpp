/*
 * Builds strips in a running engine and reads back what their parts show: texts, fill, sprite
 * names and active objects. Tests that check a picture fill the icon table and ship the picture
 * before an icon is set, because SetIcon looks the id up at once. One test goes through the home
 * header and the user's stored profile and calls no setter of the strip.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "social/profile/PlayerIcon.h"
#include "social/profile/PlayerIconImage.h"
#include "social/profile/ProfileHeader.h"
#include "social/testing/SocialFixture.h"
#include "town/home/HomeHeaderPresenter.h"

namespace {

class ProfileHeaderTest : public social_testing::SocialFixture {
protected:
    ProfileHeader& Make(bool hideXp) {
        ProfileHeader& header = ProfileHeader::Create(GetEngine().CreateObject("Strip"), "Header", hideXp);
        // A frame passes before the strip is used, so that its Awake has run and hidden what it
        // must hide.
        RunFrames(1);
        return header;
    }
};

TEST_F(ProfileHeaderTest, LevelExperienceNameAndIcon) {
    // The table holds 7 but not 8, which the blank picture check at the end depends on.
    SetIconRows({1, 7});
    ShipPictures("Tutorial", {"icon_player_icon_7"});
    ProfileHeader& header = Make(false);
    const ProfileHeader::Parts& parts = header.GetParts();
    header.SetLevel(12);
    EXPECT_EQ(parts.level->GetText(), "Lv.12");
    struct Case {
        std::int32_t current, max;
        const char* text;
        float fill;
    };
    // 30 of 150 is a fill of 0.2. The second case has a max of 0, which must give an empty bar and
    // not the result of a division by zero.
    for (const Case& c : {Case{30, 150, "30/150", 0.2f}, Case{0, 0, "0/0", 0.0f}}) {
        header.SetXp(c.current, c.max);
        EXPECT_EQ(parts.xp->GetText(), c.text);
        EXPECT_FLOAT_EQ(parts.xpBar->GetGameObject().GetComponent<engine::Image>()->FillAmount(), c.fill);
    }
    EXPECT_TRUE(parts.xp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(parts.xpBar->GetGameObject().ActiveSelf());

    header.SetProfile("Ren", 7);
    EXPECT_EQ(parts.playerName->GetText(), "Ren");
    // The strip's PlayerIcon holds a PlayerIconImage, and it is the image inside that one which
    // receives the sprite.
    const PlayerIconImage::Parts& image = parts.playerIcon->GetParts().icon->GetParts();
    EXPECT_EQ(NameOf(image.icon->GetSprite()), "icon_player_icon_7");
    EXPECT_FALSE(image.frame->GetGameObject().ActiveSelf());

    // An id the icon table does not hold shows the blank picture.
    header.SetProfile("Ren", 8);
    // This image showed picture 7 just before, so the check also proves that an unknown id clears
    // the old picture.
    const auto& blank = image.icon->GetSprite();
    EXPECT_TRUE(!blank || blank == engine::Sprite::None()) << NameOf(blank);
}

TEST_F(ProfileHeaderTest, AStripWithoutExperienceHidesItsTextAndBar) {
    // Make returns a reference to a component held by its engine object, so the parts outlive this
    // line.
    const ProfileHeader::Parts& parts = Make(true).GetParts();
    EXPECT_FALSE(parts.xp->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts.xpBar->GetGameObject().ActiveSelf());
    // The level must stay visible: the flag hides the experience parts, not the strip.
    EXPECT_TRUE(parts.level->GetGameObject().ActiveSelf());
}

}  // namespace

namespace {

TEST_F(ProfileHeaderTest, TheHomeHeaderCarriesThePlayersOwnStrip) {
    SetIconRows({1, 7});
    ShipPictures("Tutorial", {"icon_player_icon_7"});
    // The stored profile is filled before the header is attached, so the name, icon and level
    // checked below can only have come from it through the presenter.
    User().Profile->SetIconAndName(7, "Ren");
    User().Profile->AddXp(130);  // level 2 of the filled level rows
    HomeHeaderPresenter* header = HomeHeaderPresenter::Attach(GetEngine().CreateObject("Screen"));
    ASSERT_NE(header, nullptr);
    RunFrames(1);
    // The cast gives null if the header carries another kind of strip, and the assertion then ends
    // the test before its parts are read.
    auto* strip = dynamic_cast<ProfileHeader*>(header->View()->GetParts().profile.Get());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetParts().playerName->GetText(), "Ren");
    EXPECT_EQ(strip->GetParts().level->GetText(), "Lv.2");
    EXPECT_EQ(NameOf(strip->GetParts().playerIcon->GetParts().icon->GetParts().icon->GetSprite()),
              "icon_player_icon_7");
}

}  // namespace
