/*
 * Plays the friend menu through taps against a development server and compares what the cells
 * show, what the model and friend manager hold, and which requests were sent. Each test calls Open
 * first, because the helpers reach the window through the pointer it sets. The helpers wait for
 * idle around a tap, so that a check sees replies already applied. Request counts and bodies show
 * whether an action reached the server or stayed local.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/dialogs/CommonPopup.h"
#include "app/stack/UITemplates.h"
#include "app/text/TextManager.h"
#include "devserver/DevServer.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "social/friend/FriendMenuCell.h"
#include "social/friend/FriendMenuPresenter.h"
#include "social/testing/FriendFixture.h"

namespace {

using devserver::ScriptedReply;
using Nimbel::UI::GlobalCanvas;

// The friend menu as a player uses it, opened over the screen and tapped on what it shows, against the
// stand-in's cast: the player follows Alder (200001) and Briony (200002); Briony, Caspian (200003), Dunya
// (200004) and Elowen (200005) follow the player; Fenwick (200006) and Greer (200007) are strangers.
class FriendMenuScreenTest : public social_testing::FriendFixture {
protected:
    // Returns once the first fetch of recommended players is done, so the rows can be read at
    // once. It also points the other helpers at the new window, so a test that closed the menu
    // calls it again.
    FriendMenuPresenter& Open() {
        auto& window = Stack().Open<FriendMenuPresenter>(GlobalCanvas::Prefabs().FriendMenu);
        menu = &window;
        RunFrames(1);
        EXPECT_TRUE(WaitUntilIdle());
        return window;
    }
    // Usable from Open on, as menu is null before it.
    const FriendMenuView::Parts& Parts() const { return menu->View()->GetParts(); }
    FriendMenuModel& Model() const { return *menu->Model(); }
    ::testing::AssertionResult TapMenu(const std::string& button) {
        // Waits before the tap, so that earlier work is finished, and again after it, so that a
        // reply is applied when the caller looks. The button is given by its path below the
        // window, such as Tabs/Follow.
        EXPECT_TRUE(WaitUntilIdle());
        auto tapped = Tap(*menu, button);
        RunFrames(1);
        EXPECT_TRUE(WaitUntilIdle());
        return tapped;
    }
    // The ids of the current tab's rows.
    std::vector<std::int32_t> Rows() const {
        // Stays empty on the Search tab, where GetList gives null.
        std::vector<std::int32_t> ids;
        if (const auto* rows = Model().GetList())
            for (const FriendMenuCellData& row : *rows) ids.push_back(row.Data->UserId);
        return ids;
    }
    // Null when the list has no cell for the row. Ask again after a scroll or reload, because the
    // list reuses its cells for other rows.
    FriendMenuCell* Cell(std::int32_t index) const {
        return dynamic_cast<FriendMenuCell*>(Parts().scroller->GetCellViewAtDataIndex(index));
    }
    // Asks the whole hierarchy, so a button below a hidden parent counts as not shown.
    static bool Shows(const engine::Ref<engine::Button>& button) {
        return button && button->GetGameObject().ActiveInHierarchy();
    }
    // Reads only the mark's own flag, so it tells something only about a cell that is itself
    // showing.
    static bool Mutual(const FriendMenuCell& cell) {
        return cell.GetParts().followEachMark->GetGameObject().ActiveSelf();
    }
    bool ListShown() const { return Parts().scroller->GetGameObject().ActiveSelf(); }
    bool SearchShown() const { return Parts().searchContainer->ActiveSelf(); }
    // Answers the confirmation on top, which must be the small popup of the key.
    ::testing::AssertionResult Answer(const std::string& key, const char* button) {
        if (!WaitUntilIdle()) return ::testing::AssertionFailure() << "not idle";
        auto* popup = Top<CommonPopup>();
        if (!popup) return ::testing::AssertionFailure() << "no popup on top";
        if (!IsSmallPopup(*popup))
            return ::testing::AssertionFailure() << "not the small popup: " << popup->GetGameObject().Name();
        const auto& parts = popup->GetParts();
        // The body's key is the title's key with _body added, so ui_friend_follow goes with
        // ui_friend_follow_body. A different popup fails here and is not answered by mistake.
        if (parts.title->GetText() != TextManager::Get(key) ||
            parts.bodyText->GetText() != TextManager::Get(key + "_body") ||
            parts.okText->GetText() != TextManager::Get("ui_ok") ||
            parts.cancelText->GetText() != TextManager::Get("ui_cancel"))
            return ::testing::AssertionFailure() << "texts " << parts.title->GetText();
        auto tapped = Tap(*popup, button);
        // The answer is delivered when the popup has gone; what it starts is waited for after that.
        RunUntil([] { return Top<CommonPopup>() == nullptr; }, 300);
        RunFrames(1);
        WaitUntilIdle();
        return tapped;
    }
    void Search(const std::string& text) {
        // Puts the text straight into the field, without key input, and then presses the real
        // button. The Search tab must be showing, since the button sits in its container.
        Parts().input->SetText(text);
        EXPECT_TRUE(TapMenu("SearchContainer/Search"));
    }

    // Set by Open and not owned here; once that window has closed, it must not be used until the
    // next Open.
    FriendMenuPresenter* menu = nullptr;
};

TEST_F(FriendMenuScreenTest, TheTabsShowTheirPlayersAndOnlyRecommendedAsksTheServer) {
    Open();
    EXPECT_EQ(Model().CurrentTab(), FriendMenuModel::TabType::Recommended);
    // The count runs through the whole test: 1 after opening, 2 when the tab is chosen again, 3
    // with the failed fetch. The other tabs must leave it unchanged.
    EXPECT_EQ(Server().RequestsTo("/recommended").size(), 1u);
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(SearchShown());
    // Caspian, Dunya and Elowen follow the player, and Caspian has a trunk: a recommended row shows none.
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200003, 200004, 200005, 200006, 200007}));
    for (const FriendMenuCellData& row : *Model().GetList()) {
        EXPECT_TRUE(row.IsRecommended);
        EXPECT_FALSE(row.IsFollowing || row.IsFollowedBy || row.Data->Following || row.Data->FollowedBy ||
                     row.Data->HasTrunk);
    }
    // Caspian follows the player, but a recommended row ignores that: it offers the follow button
    // and has no mutual mark.
    FriendMenuCell& caspian = *Cell(0);
    EXPECT_EQ(caspian.GetParts().userName->GetText(), "Caspian");
    EXPECT_EQ(caspian.GetParts().level->GetText(), "Lv.20");
    EXPECT_EQ(IconOf(*caspian.GetParts().playerIcon), "icon_player_icon_1");
    EXPECT_TRUE(Shows(caspian.GetParts().followButton));
    EXPECT_FALSE(Shows(caspian.GetParts().unFollowButton));
    EXPECT_FALSE(Mutual(caspian));
    // The same value as the model's CellHeight, by which the list spaces its rows.
    EXPECT_EQ(engine::RectTransform::Of(caspian.GetGameObject())->GetRect().height, 628);

    // Briony follows back, yet the Follow tab shows no mutual mark; she is a follower row as well.
    ASSERT_TRUE(TapMenu("Tabs/Follow"));
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200001, 200002}));
    ASSERT_NE(Cell(1), nullptr);
    EXPECT_EQ(Cell(1)->GetParts().userName->GetText(), "Briony");
    EXPECT_EQ(Cell(1)->GetParts().level->GetText(), "Lv.8");
    EXPECT_EQ(IconOf(*Cell(1)->GetParts().playerIcon), "icon_player_icon_3");
    EXPECT_FALSE(Mutual(*Cell(1)));
    EXPECT_TRUE(Shows(Cell(1)->GetParts().unFollowButton));
    EXPECT_FALSE(Shows(Cell(1)->GetParts().followButton));
    ASSERT_TRUE(TapMenu("Tabs/Follower"));
    // Briony stands in both lists of the home load, so the friend manager holds two entries for
    // her. The one from the followers has no Following flag, which is why this row offers to
    // follow a player who is already followed.
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200002, 200003, 200004, 200005}));
    EXPECT_TRUE(Shows(Cell(0)->GetParts().followButton));
    EXPECT_EQ(Server().RequestsTo("/recommended").size(), 1u) << "the friend lists are the home load's";

    ASSERT_TRUE(TapMenu("Tabs/Recommended"));
    EXPECT_EQ(Server().RequestsTo("/recommended").size(), 2u);

    // The search area hides the list; another tab brings it back from its first row.
    ASSERT_TRUE(TapMenu("Tabs/Follower"));
    // Four rows of 628 make 2512 in a list 700 high, so 600 can be reached. The assertion after it
    // ensures that the zero found later comes from a reset.
    Parts().scroller->SetScrollPosition(600);
    ASSERT_GT(Parts().scroller->ScrollPosition(), 0);
    ASSERT_TRUE(TapMenu("Tabs/Search"));
    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(SearchShown());
    EXPECT_EQ(Model().GetList(), nullptr);
    ASSERT_TRUE(TapMenu("Tabs/Follower"));
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(SearchShown());
    EXPECT_EQ(Parts().scroller->ScrollPosition(), 0);
    EXPECT_EQ(Server().RequestsTo("/recommended").size(), 2u);

    // A failed fetch keeps the rows it had.
    Server().Script("/recommended", ScriptedReply::Error(500, 9));
    ASSERT_TRUE(TapMenu("Tabs/Recommended"));
    EXPECT_EQ(Server().RequestsTo("/recommended").size(), 3u);
    EXPECT_EQ(hooks->popups.size(), 1u) << "the client told the player";
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200003, 200004, 200005, 200006, 200007}));
}

TEST_F(FriendMenuScreenTest, TheHeaderShowsThePlayerAndHelpShowsTheTabsText) {
    Open();
    const ProfileHeader::Parts& header = Parts().profile->GetParts();
    // The expected texts are worked out from the profile, so they follow whatever level and
    // experience the player has.
    const ExpData exp = User().Profile->GetExpData();
    EXPECT_EQ(header.level->GetText(), "Lv." + std::to_string(User().Profile->Level));
    EXPECT_EQ(header.xp->GetText(), std::to_string(exp.CurrentXp) + "/" + std::to_string(exp.MaxXp));
    EXPECT_EQ(header.playerName->GetText(), "Tamsin");
    EXPECT_EQ(IconOf(*header.playerIcon), "icon_player_icon_2");
    EXPECT_EQ(Parts().userId->GetText(), std::to_string(userId));
    EXPECT_FALSE(Parts().searchResultCell->GetGameObject().ActiveSelf());

    const struct {
        const char* tab;
        const char* key;
    } cases[] = {{"Recommended", "help_friend_recommended"},
                 {"Follow", "help_friend_follow"},
                 {"Follower", "help_friend_follower"},
                 {"Search", "help_friend_search"}};
    // Found by the object names the template gives. One lookup is enough, since the same label is
    // filled again for each tab.
    engine::Text* body = Parts()
                             .tipsLayer->GetGameObject()
                             .GetTransform()
                             .Find("Bubble/Body")
                             ->GetGameObject()
                             .GetComponent<engine::Text>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // The menu already stands on Recommended, so the first round needs no tap on a tab.
        if (std::string(c.tab) != "Recommended") {
            ASSERT_TRUE(TapMenu(std::string("Tabs/") + c.tab));
        }
        ASSERT_TRUE(TapMenu("Help"));
        EXPECT_TRUE(Parts().tipsLayer->GetGameObject().ActiveSelf());
        EXPECT_EQ(body->GetText(), TextManager::Get(c.key));
        _input.Tap({200, 200});  // the blocker behind the bubble, inside the window
        // The tips cover the whole window, so they have to be gone before the next round taps a
        // tab.
        RunFrames(20);
    }
}

TEST_F(FriendMenuScreenTest, FollowingAndUnfollowingAskFirstAndChangeOnlyWhatTheFriendListHolds) {
    Open();
    // Fenwick, recommended and in no friend list: Cancel sends nothing, Ok one follow, and nothing local.
    Parts().scroller->JumpToDataIndex(3);
    RunFrames(1);
    ASSERT_NE(Cell(3), nullptr);
    ASSERT_TRUE(TapOnScreen(*Cell(3)->GetParts().followButton));
    ASSERT_TRUE(Answer("ui_friend_follow", "Cancel"));
    EXPECT_TRUE(Bodies("/follow").empty());
    ASSERT_TRUE(TapOnScreen(*Cell(3)->GetParts().followButton));
    ASSERT_TRUE(Answer("ui_friend_follow", "Ok"));
    EXPECT_EQ(Bodies("/follow"), std::vector<std::string>{R"({"user_id":200006})"});
    // The same six entries as before: two followed players and four followers, Briony among both.
    // Following from a recommended row changes the flag of a listed player but adds nobody.
    EXPECT_EQ(Ids(Friends().FriendList()),
              (std::vector<std::int32_t>{200001, 200002, 200002, 200003, 200004, 200005}));
    EXPECT_EQ(Parts().scroller->ScrollPosition(), 0) << "the list reloaded from its first row";
    // The reload went back to the top, so the row has to be scrolled to and its cell fetched
    // again.
    Parts().scroller->JumpToDataIndex(3);
    RunFrames(1);
    ASSERT_NE(Cell(3), nullptr);
    EXPECT_TRUE(Shows(Cell(3)->GetParts().followButton)) << "the row keeps its follow button";
    ASSERT_TRUE(TapMenu("Tabs/Follow"));
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200001, 200002}));

    // Unfollowing Alder from his row: he leaves the Follow tab at once.
    ASSERT_TRUE(TapOnScreen(*Cell(0)->GetParts().unFollowButton));
    ASSERT_TRUE(Answer("ui_friend_unfollow", "Ok"));
    EXPECT_EQ(Bodies("/unfollow"), std::vector<std::string>{R"({"user_id":200001})"});
    // Alder does not follow back, so without the Following flag his entry fits neither tab.
    EXPECT_EQ(Rows(), std::vector<std::int32_t>{200002});

    // The menu opened after the next home load lists Fenwick and no longer Alder.
    PressBack();
    ASSERT_TRUE(WaitUntilIdle());
    // Must come before Open, because the menu builds its Follow and Follower rows when it starts.
    // This load is what first gives Fenwick an entry in the friend list.
    LoadHome();
    Open();
    ASSERT_TRUE(TapMenu("Tabs/Follow"));
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200002, 200006}));
}

TEST_F(FriendMenuScreenTest, OnlyAWholeNumberIsSearchedAndItsQueryIsTheNumberRead) {
    Open();
    ASSERT_TRUE(TapMenu("Tabs/Search"));
    // Blanks before or after the number and a leading minus are accepted. In 12ab and 4 2
    // something is left over after the first digits, the empty text and + have no digits, and
    // 2147483648 is one more than a std::int32_t can hold.
    const struct {
        const char* text;
        const char* query;  // none: nothing is sent
    } cases[] = {{" 42", "user_id=42"}, {"42 ", "user_id=42"}, {"-7", "user_id=-7"}, {"12ab", nullptr},
                 {"4 2", nullptr},      {"", nullptr},         {"+", nullptr},       {"2147483648", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so that the size checked below counts this search alone.
        Server().ClearRequests();
        Search(c.text);
        const auto sent = Server().RequestsTo("/search");
        if (!c.query) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // The query is written from the number and not from the text, so a blank typed around 42
        // is not sent.
        EXPECT_EQ(sent[0].query, c.query);
    }
    EXPECT_EQ(Model().FoundUser(), nullptr) << "no such players";
    EXPECT_FALSE(Parts().searchResultCell->GetGameObject().ActiveSelf());
}

TEST_F(FriendMenuScreenTest, AFoundPlayerShowsTheRepliesMarksAndFollowingThemJoinsTheFollowTab) {
    Open();
    ASSERT_TRUE(TapMenu("Tabs/Search"));
    FriendMenuCell& result = *Parts().searchResultCell;

    // Briony is followed and follows back: the mutual mark and the unfollow button.
    Search("200002");
    ASSERT_TRUE(result.GetGameObject().ActiveSelf());
    EXPECT_EQ(result.GetParts().userName->GetText(), "Briony");
    EXPECT_EQ(result.GetParts().level->GetText(), "Lv.8");
    EXPECT_EQ(IconOf(*result.GetParts().playerIcon), "icon_player_icon_3");
    // The search result keeps both flags of the reply, whereas the Follow tab hides the mark for
    // this same player.
    EXPECT_TRUE(Mutual(result));
    EXPECT_TRUE(Shows(result.GetParts().unFollowButton));
    ASSERT_TRUE(TapOnScreen(*result.GetParts().unFollowButton));
    ASSERT_TRUE(Answer("ui_friend_unfollow", "Cancel"));
    EXPECT_TRUE(Bodies("/unfollow").empty());

    // Fenwick, in no list: followed, he is added to the Follow tab; the input empties and the row hides.
    Search("200006");
    EXPECT_FALSE(Mutual(result));
    ASSERT_TRUE(TapOnScreen(*result.GetParts().followButton));
    ASSERT_TRUE(Answer("ui_friend_follow", "Ok"));
    EXPECT_EQ(Bodies("/follow"), std::vector<std::string>{R"({"user_id":200006})"});
    // A successful change hides the result, so the next player needs a new search before there is
    // a button to tap.
    EXPECT_FALSE(result.GetGameObject().ActiveSelf());
    EXPECT_EQ(Parts().input->GetText(), "");
    // The six entries of the home load and Fenwick. Here, unlike on a recommended row, following
    // adds the player to the friend list.
    ASSERT_EQ(Friends().FriendList().size(), 7u);
    // Compares pointers: the list and the model share one object, so a flag changed through one is
    // seen through the other.
    EXPECT_EQ(Friends().FriendList().back(), Model().FoundUser()) << "the found player itself";
    EXPECT_TRUE(Friends().FriendList().back()->Following);

    // Caspian is listed as a follower: following him only sets his flag, and he moves to the Follow tab.
    Search("200003");
    ASSERT_TRUE(TapOnScreen(*result.GetParts().followButton));
    ASSERT_TRUE(Answer("ui_friend_follow", "Ok"));
    EXPECT_EQ(Friends().FriendList().size(), 7u);
    // Index 3 is Caspian: Alder is at 0 and Briony at 1 and 2.
    EXPECT_TRUE(Friends().FriendList()[3]->Following);
    ASSERT_TRUE(TapMenu("Tabs/Follow"));
    // Rows keep the friend list's order and not the order of following: Caspian's entry is at 3,
    // Fenwick's at 6.
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200001, 200002, 200003, 200006}));
    ASSERT_TRUE(TapMenu("Tabs/Follower"));
    // Caspian's entry now has the Following flag, which takes him off this tab. Briony stays
    // through her second entry.
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{200002, 200004, 200005}));
}

TEST_F(FriendMenuScreenTest, TheBackKeyAndATapBesideCloseTheMenu) {
    // Each round opens a new menu, so the second way of closing does not depend on the first.
    for (bool back : {true, false}) {
        SCOPED_TRACE(back);
        Open();
        // The point {10, 1070} lies beside the window, unlike {200, 200} in the help test, which
        // is inside it.
        if (back)
            PressBack();
        else
            _input.Tap({10, 1070});
        // The window leaves its stack only after its hide has played, so the check has to wait for
        // that.
        EXPECT_TRUE(WaitUntilIdle());
        EXPECT_EQ(Top<FriendMenuPresenter>(), nullptr);
    }
}

}  // namespace
