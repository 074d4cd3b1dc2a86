/*
 * Tests visits to friends' towns from the tap on a menu row to the opened trunk, with the real
 * scenes running against a scripted server. The helpers drive the input, let frames pass until the
 * game is idle, and look up the current scene's parts afresh, because each change of town builds a
 * new scene. Trunk tests set the counts on the client, tap the trunk and then compare the requests
 * sent with the state left behind. Since one test may open several trunks, the request log is
 * cleared between its steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "app/screen/SceneLoadingHold.h"
#include "app/stack/UITemplates.h"
#include "app/text/TextManager.h"
#include "devserver/DevServer.h"
#include "engine/core/Engine.h"
#include "engine/rx/Subscription.h"
#include "engine/world/Camera.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/RubyProperty.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/progression/AchievementSave.h"
#include "social/friend/ExtraTrunkDialog.h"
#include "social/friend/FriendMenuCell.h"
#include "social/friend/FriendMenuPresenter.h"
#include "social/friend/FriendPresenter.h"
#include "social/testing/FriendFixture.h"
#include "town/map/MapBonusObject.h"
#include "town/map/MapTrunk.h"

namespace {

using devserver::ScriptedReply;
using Nimbel::UI::GlobalCanvas;

// Visits to friends' towns, entered from the friend menu's Follower tab: Briony (200002, no trunk),
// Caspian (200003, a trunk), Dunya (200004, none) and Elowen (200005, a trunk).
class FriendSceneTest : public social_testing::FriendFixture {
protected:
    // Null while no root of that name exists, so a wait can poll it during a scene change.
    static FriendPresenter* Scene() {
        engine::GameObject* root = engine::testing::InputDriver::FindPath(FriendPresenter::RootName);
        return root ? root->GetComponent<FriendPresenter>() : nullptr;
    }
    static bool Changing() { return SceneTransitionManager::Instance().IsTransitioning(); }
    // Gives the change up to 1200 frames. The idle wait stands first in the condition so that it
    // runs even after a timeout.
    bool WaitForScene() {
        const bool done = RunUntil([] { return !Changing(); }, 1200);
        return WaitUntilIdle() && done;
    }
    // Opens the menu and taps the Follower tab's row: the visit starts there.
    void VisitFollower(std::int32_t row) {
        auto& menu = Stack().Open<FriendMenuPresenter>(GlobalCanvas::Prefabs().FriendMenu);
        RunFrames(1);
        ASSERT_TRUE(WaitUntilIdle());
        ASSERT_TRUE(Tap(menu, "Tabs/Follower"));
        ASSERT_TRUE(WaitUntilIdle());
        // A recycled list has views just for the rows near its window, so the row is scrolled into
        // view and given a frame before its cell is asked for.
        menu.View()->GetParts().scroller->JumpToDataIndex(row);
        RunFrames(1);
        auto* cell =
            dynamic_cast<FriendMenuCell*>(menu.View()->GetParts().scroller->GetCellViewAtDataIndex(row));
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(TapOnScreen(*cell->TouchArea()));
        ASSERT_TRUE(WaitForScene());
        ASSERT_NE(Scene(), nullptr);
    }
    // The name is that of a button directly under the friend canvas. The wait suits all three
    // buttons, as each of them starts a scene change.
    void Press(const char* button) {
        ASSERT_TRUE(_input.ClickButton(std::string("FriendCanvas/") + button));
        ASSERT_TRUE(WaitForScene());
    }
    // Needs the friend scene to be present: neither the scene nor its header is checked for null.
    static std::string Shown() {
        return Scene()->View()->GetParts().header->GetParts().playerName->GetText();
    }
    static MapTrunk* Trunk() { return Scene()->Map()->View()->GetParts().mapBonusObject->Trunk(); }
    // A town without a trunk and one whose trunk has been hidden both count as not shown.
    static bool TrunkShown() { return Trunk() && Trunk()->GetGameObject().ActiveSelf(); }
    // Looks at the trunk and taps it.
    void TapTrunk() {
        ASSERT_TRUE(TrunkShown());
        // The camera is moved over the trunk so that the tap lands on the screen. The screen point
        // is worked out after the move, since it depends on where the camera stands.
        const engine::Vector3 at = Scene()->Map()->View()->GetParts().mapBonusObject->GetTrunkPosition();
        engine::Camera& camera = *Scene()->Map()->View()->GetParts().camera;
        camera.GetTransform().SetPosition({at.x, at.y, -10});
        RunFrames(1);
        const engine::Vector3 screen = camera.WorldToScreenPoint(at);
        _input.Tap({screen.x, screen.y});
        RunFrames(1);
        ASSERT_TRUE(WaitUntilIdle());
    }
    // Taps a button of the dialog on top and waits until it has gone and what its answer started is done.
    ::testing::AssertionResult Answer(const char* button) {
        auto* top = dynamic_cast<engine::Component*>(Stack().Top());
        if (!top) return ::testing::AssertionFailure() << "no dialog on top";
        auto tapped = Tap(*top, button);
        // Just the address is kept and compared, never followed, because the dialog may be
        // destroyed during the wait.
        const void* dialog = Stack().Top();
        RunUntil([dialog] { return Stack().Top() != dialog; }, 300);
        RunFrames(1);
        WaitUntilIdle();
        // Tells whether the tap worked, not whether the dialog closed; tests that care look at the
        // stack themselves.
        return tapped;
    }
    // With the friend trunks' counts as the home reply gives them.
    static void OpenedSoFar(std::int32_t opened) { UserManager::Instance().FriendTrunk().Update(10, opened); }
    static std::int32_t Rubies() { return User().Ruby.GetTotal(); }
};

// The steps of VisitFollower are spelled out up to the tap, because that helper waits for the
// whole scene change and the states in between could not be seen.
TEST_F(FriendSceneTest, ARowStartsAVisitAndTheTownIsBuiltAFrameAfterTheStart) {
    auto& menu = Stack().Open<FriendMenuPresenter>(GlobalCanvas::Prefabs().FriendMenu);
    RunFrames(1);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(Tap(menu, "Tabs/Follower"));
    ASSERT_TRUE(WaitUntilIdle());
    menu.View()->GetParts().scroller->JumpToDataIndex(2);
    RunFrames(1);
    auto* third = dynamic_cast<FriendMenuCell*>(menu.View()->GetParts().scroller->GetCellViewAtDataIndex(2));
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(TapOnScreen(*third->TouchArea()));
    // Read straight after the tap: the index and the visit list are set before the new scene is
    // up.
    EXPECT_EQ(Friends().VisitIndex(), 2);
    EXPECT_EQ(
        Ids({Friends().GetFriend(0), Friends().GetFriend(1), Friends().GetFriend(2), Friends().GetFriend(3)}),
        (std::vector<std::int32_t>{200002, 200003, 200004, 200005}));
    // Follower 1 and entry 3 of the friend list are one object, so a change made through either,
    // such as a trunk being opened, shows in both.
    EXPECT_EQ(Friends().GetFriend(1), Friends().FriendList()[3]) << "the friend list's own entries";

    // The scene holds the overlay from its wake until its map is built.
    ASSERT_TRUE(RunUntil([] { return Scene() && Scene()->IsStarted(); }, 1200));
    // The wait stops as soon as the presenter has started, while Load still waits for its next
    // frame: the overlay is held and no deco exists. One more frame finishes the load and releases
    // it.
    EXPECT_TRUE(SceneLoadingHold::AnyHeld());
    EXPECT_TRUE(Scene()->Map()->View()->DecoList().empty());
    RunFrames(1);
    EXPECT_FALSE(SceneLoadingHold::AnyHeld());
    ASSERT_TRUE(WaitForScene());
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Friend");
    EXPECT_EQ(Shown(), "Dunya");
}

// Elowen stands twice in the table because Next is pressed after each row. From row 0 the index
// goes 1, 2, 3, then stays at 3 for the last two presses, and the fifth row checks the town
// entered again.
TEST_F(FriendSceneTest, EveryTownShowsTheSameTwoDecosAndATrunkOnlyWhereTheFriendHasOne) {
    VisitFollower(0);
    const struct {
        const char* name;
        const char* level;
        const char* icon;
        bool trunk;
    } towns[] = {{"Briony", "Lv.8", "icon_player_icon_3", false},
                 {"Caspian", "Lv.20", "icon_player_icon_1", true},
                 {"Dunya", "Lv.5", "icon_player_icon_4", false},
                 {"Elowen", "Lv.15", "icon_player_icon_2", true},
                 {"Elowen", "Lv.15", "icon_player_icon_2", true}};
    for (const auto& town : towns) {
        SCOPED_TRACE(town.name);
        const auto& decos = Scene()->Map()->View()->DecoList();
        // The same two tiles are expected for each friend, as the layout does not depend on who is
        // visited.
        ASSERT_EQ(decos.size(), 2u);
        EXPECT_EQ(decos[0]->TileCoord, (TileCoordinate{35, 23}));
        EXPECT_EQ(decos[1]->TileCoord, (TileCoordinate{29, 27}));
        const ProfileHeader::Parts& header = Scene()->View()->GetParts().header->GetParts();
        EXPECT_EQ(header.playerName->GetText(), town.name);
        EXPECT_EQ(header.level->GetText(), town.level);
        EXPECT_EQ(IconOf(*header.playerIcon), town.icon);
        EXPECT_FALSE(header.xp->GetGameObject().ActiveInHierarchy()) << "no experience";
        EXPECT_EQ(TrunkShown(), town.trunk);
        Press("Next");  // at the last friend: the same town again
    }
    EXPECT_EQ(Friends().VisitIndex(), 3);
}

// Covers the lower end of the list, where Previous stays at index 0, and the way home, which
// leaves the index at the friend last seen.
TEST_F(FriendSceneTest, PreviousAtTheFirstFriendAndBackHomeKeepTheVisitList) {
    VisitFollower(0);
    Press("Previous");
    EXPECT_EQ(Shown(), "Briony");
    EXPECT_EQ(Friends().VisitIndex(), 0);
    Press("Next");
    EXPECT_EQ(Shown(), "Caspian");
    Press("Back");
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Home");
    // Back changes the scene without touching the friend manager, so the index is still Caspian's
    // 1 and the list can still be read.
    EXPECT_EQ(Friends().VisitIndex(), 1);
    EXPECT_EQ(Friends().GetFriend(1)->UserName, "Caspian");
}

TEST_F(FriendSceneTest, WhileFreeOpeningsAreLeftATrunkTapOpensAtOnce) {
    VisitFollower(1);  // Caspian
    // The lowest and the highest count that open at once: after 4 openings one free one is left,
    // after 5 the dialog comes instead.
    for (std::int32_t opened : {0, 4}) {
        SCOPED_TRACE(opened);
        OpenedSoFar(opened);
        // The opening of the first pass takes the trunk away, so each pass puts back both the
        // friend's flag and the trunk on the map.
        Friends().GetFriend(1)->HasTrunk = true;
        Scene()->Map()->AddTrunk();
        Server().ClearRequests();
        TapTrunk();
        EXPECT_EQ(Top<ExtraTrunkDialog>(), nullptr);
        // The request carries an empty body: the client sends neither the friend nor its own count
        // of openings.
        EXPECT_EQ(Bodies("/trunk/others/get"), std::vector<std::string>{"{}"});
        EXPECT_TRUE(Server().RequestsTo("/trunk/others/buy").empty());
        RunFrames(150);  // the opening plays
    }
}

TEST_F(FriendSceneTest, OnceTheFreeOpeningsAreGoneTheTrunkDialogOffersTheOpenings) {
    VisitFollower(1);
    // Five of the ten openings are used: no free one is left, so a tap brings the dialog, which
    // shows the remaining 10 - 5 = 5.
    OpenedSoFar(5);
    // Each call clears the request log before the tap, so the checks that follow see just what was
    // sent since the dialog was last opened.
    const auto dialog = [&] {
        Server().ClearRequests();
        TapTrunk();
        return Top<ExtraTrunkDialog>();
    };

    // Close sends nothing, and the back key does not close it.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(Top<ExtraTrunkDialog>()->GetParts().remainingTextCount->GetText(), "5");
    // The dialog has to be answered with one of its own buttons, so it must still be on top after
    // the back key.
    PressBack();
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_NE(Top<ExtraTrunkDialog>(), nullptr);
    ASSERT_TRUE(Answer("Close"));
    EXPECT_EQ(Top<ExtraTrunkDialog>(), nullptr);
    EXPECT_TRUE(Server().Requests().empty());

    // With 4 rubies the ruby button tells of the shortage; nothing is sent.
    Ledger().Grant(userId, 1, 0, 4);
    // The amount is set on both sides: the ledger is what the server charges, while the model's
    // check reads the client's count, here 4 against a price of 5.
    User().Ruby.SetRuby(4);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(Answer("OpenByRuby"));
    ASSERT_NE(Top<CommonPopup>(), nullptr);
    EXPECT_EQ(Top<CommonPopup>()->GetParts().title->GetText(), TextManager::Get("ui_ruby_shortage"));
    ASSERT_TRUE(Answer("Cancel"));
    EXPECT_TRUE(Server().Requests().empty());

    // With 5 it asks; Cancel sends nothing, Ok buys.
    Ledger().Grant(userId, 1, 0, 5);
    User().Ruby.SetRuby(5);
    for (const char* answer : {"Cancel", "Ok"}) {
        SCOPED_TRACE(answer);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(Answer("OpenByRuby"));
        // The confirmation opens once the trunk dialog has gone, so it is now the one on top and
        // the next answer goes to it.
        auto* ask = Top<CommonPopup>();
        ASSERT_NE(ask, nullptr);
        EXPECT_TRUE(social_testing::FriendFixture::IsSmallPopup(*ask));
        EXPECT_EQ(ask->GetParts().title->GetText(), TextManager::Get("ui_trunk_ruby_body"));
        EXPECT_EQ(ask->GetParts().okText->GetText(), TextManager::Get("ui_ok"));
        EXPECT_EQ(ask->GetParts().cancelText->GetText(), TextManager::Get("ui_cancel"));
        ASSERT_TRUE(Answer(answer));
    }
    EXPECT_EQ(Bodies("/trunk/others/buy"), std::vector<std::string>{"{}"});
    EXPECT_TRUE(Server().RequestsTo("/trunk/others/get").empty());
    // Five rubies less the price of 5. The model subtracts nothing itself, so the 0 shows that the
    // reply's item set was applied.
    EXPECT_EQ(Rubies(), 0) << "the server's count after the charge";

    // The second opening button opens as a free opening does, whatever the counts.
    RunFrames(150);
    // The purchase has taken the trunk away, so it is put back for one more opening.
    Friends().GetFriend(1)->HasTrunk = true;
    Scene()->Map()->AddTrunk();
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(Answer("OpenByAd"));
    // This button answers with Ok2, which goes to the free address even though the five free
    // openings are used up; the size check below rules out a second request.
    EXPECT_EQ(Bodies("/trunk/others/get"), std::vector<std::string>{"{}"});
    EXPECT_EQ(Server().Requests().size(), 1u);
}

TEST_F(FriendSceneTest, AnOpeningAppliesItsItemOnceAndTheTrunkStaysGoneForTheVisit) {
    VisitFollower(1);  // Caspian
    std::vector<DroppedItemEvent> drops;
    // The handler writes to the local vector by reference; the subscription is disposed before the
    // test leaves this scene.
    engine::Subscription watching = Scene()->Model()->OnOpenTrunk().Subscribe(
        [&](const DroppedItemEvent& event) { drops.push_back(event); });

    // A failed opening changes nothing and the trunk stays.
    Server().Script("/trunk/others/get", ScriptedReply::Error(500, 9));
    TapTrunk();
    // The request did go out, but the failed send ends the opening before any record is touched.
    // The scripted error serves this one request, as the next tap succeeds at the same address.
    EXPECT_EQ(Server().RequestsTo("/trunk/others/get").size(), 1u);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(UserManager::Instance().FriendTrunk().AvailableFreeCount(), 5);
    EXPECT_TRUE(Friends().GetFriend(1)->HasTrunk);
    EXPECT_EQ(User().Achievement->OpenTrunk.GetCount(2), 0);
    // Waits as long as an opening takes to play, so that a trunk vanishing late would be noticed.
    RunFrames(150);
    EXPECT_TRUE(TrunkShown());

    // Changes not yet uploaded go first; a failed upload does not hold the opening back.
    User().ManagedItem->Add(static_cast<std::int32_t>(ItemType::Booster), 1, 1);
    // Without this mark the model would skip the upload, and the two requests expected below would
    // not come.
    ASSERT_TRUE(User().ManagedItem->Modified);
    Server().Script("/item/update", ScriptedReply::Error(500, 9));
    Server().ClearRequests();
    TapTrunk();
    const auto requests = Server().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/item/update");
    EXPECT_EQ(requests[1].path, "/trunk/others/get");

    // Two taps but one drop: the failed opening published nothing.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_TRUE(drops[0].IsTrunkReward);
    ASSERT_EQ(drops[0].ItemList.size(), 1u);
    EXPECT_EQ(drops[0].ItemList[0].Type, ItemType::Material);
    EXPECT_EQ(drops[0].ItemList[0].Id, 1);
    EXPECT_EQ(drops[0].ItemList[0].Count, 1);
    // The count comes from the item set in the reply. The drop is for show and is not added on
    // top, which would give 2.
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<std::int32_t>(ItemType::Material), 1), 1)
        << "the reply's item set";
    // One free opening used, from 5 to 4; the failed one did not count.
    EXPECT_EQ(UserManager::Instance().FriendTrunk().AvailableFreeCount(), 4);
    EXPECT_FALSE(Friends().GetFriend(1)->HasTrunk);
    // The 2 is the owner value for friends' trunks, the one the model passes with the achievement.
    EXPECT_EQ(User().Achievement->OpenTrunk.GetCount(2), 1);
    ASSERT_TRUE(Stored());
    // Read from the saved record, so the achievement must have been counted before the save.
    EXPECT_EQ(Stored()->Achievement->OpenTrunk.GetCount(2), 1) << "saved";
    RunFrames(150);
    EXPECT_FALSE(TrunkShown());

    // Opened, the trunk is gone on the way back to that friend.
    watching.Dispose();
    // Both presses build a new scene, so whether Caspian's trunk appears depends on the friend's
    // flag, which the opening cleared, and not on the map left behind.
    Press("Next");
    Press("Previous");
    EXPECT_EQ(Shown(), "Caspian");
    EXPECT_FALSE(TrunkShown());
}

}  // namespace
