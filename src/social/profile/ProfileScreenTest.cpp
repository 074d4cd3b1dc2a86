/*
 * Drives the profile window, its two dialogs and the home menu's entry to it through taps and
 * keys, and checks the screen, the requests sent and the stored save. SetUp gives each test the
 * same known profile; a test then opens the window, scripts a reply where it needs one, and runs
 * frames until the exchange is over. Replies are scripted before the tap that sends the request.
 * The helpers wait for idle after opening, so that the next tap meets a settled screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/grid/GridCell.h"
#include "app/text/TextManager.h"
#include "devserver/DevServer.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/RectTransform.h"
#include "net/ApiName.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/progression/AchievementSave.h"
#include "progression/menu/MenuPresenter.h"
#include "social/profile/IconChangeCell.h"
#include "social/profile/IconChangeDialog.h"
#include "social/profile/NameChangeDialog.h"
#include "social/profile/ProfilePresenter.h"
#include "social/testing/SocialFixture.h"
#include "store/ItemType.h"

namespace {

using devserver::ScriptedReply;
using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;

// The first argument of Tap: the name of the window in which the button is looked up.
constexpr const char* kProfile = "ProfileWindow";
constexpr const char* kName = "NameChangeDialog";
constexpr const char* kIcon = "IconChangeDialog";
// A text that occurs nowhere else in the profile, so finding it on screen can only mean the
// password is drawn.
constexpr const char* kPassword = "s3cret-pass";

// The profile window as the player uses it, against the stand-in server.
class ProfileScreenTest : public social_testing::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        SetIconRows({1, 2, 3, 4});
        ProfileSave& profile = *User().Profile;
        profile.Id = 123;
        profile.Password = kPassword;
        profile.UserName = "Mika";
        profile.Icon = 1;
        profile.Xp = 130;
        // The level follows from the experience: 130 gives level 2, which the window and the
        // request bodies are checked against.
        profile.UpdateLevelFromXp(profile.Xp);
    }

    // The helpers that return a reference use EXPECT, because a failed ASSERT returns without a
    // value and compiles only in void functions.
    ProfilePresenter& Open() {
        auto& window = Stack().Open<ProfilePresenter>(GlobalCanvas::Prefabs().ProfileWindow);
        EXPECT_TRUE(WaitUntilIdle());
        return window;
    }
    // Opens the name dialog from the window.
    NameChangeDialog& OpenName() {
        EXPECT_TRUE(Tap(kProfile, "ChangeName"));
        EXPECT_TRUE(WaitUntilIdle());
        // Dereferenced without a check, so the name dialog has to be on top by now.
        return *Top<NameChangeDialog>();
    }
    IconChangeDialog& OpenIcon() {
        EXPECT_TRUE(Tap(kProfile, "ChangeIcon"));
        EXPECT_TRUE(WaitUntilIdle());
        return *Top<IconChangeDialog>();
    }
    // Frames until the dialog on top has gone and any exchange has ended.
    bool BackToWindow() {
        return RunUntilServed([] { return Top<ProfilePresenter>() != nullptr; }) && WaitUntilIdle();
    }
    // The bodies in the order the server lists them; one that is not JSON throws and so fails the
    // test.
    std::vector<nlohmann::json> Updates() {
        std::vector<nlohmann::json> sent;
        for (const auto& request : Server().RequestsTo("/profile/update"))
            sent.push_back(nlohmann::json::parse(request.body));
        return sent;
    }
    static const ProfileView::Parts& Window(ProfilePresenter& window) { return window.View()->GetParts(); }

public:
    // A tap in the screen's corner, beside the window on top.
    void TapBeside() {
        // Public, unlike the helpers above, because a table of lambdas calls it through a
        // ProfileScreenTest reference, which protected access from a test's derived class does not
        // allow.
        _input.Tap({20, 20});
        RunFrames(1);
    }
};

TEST_F(ProfileScreenTest, TheWindowShowsTheProfileAndCopiesTheIdButNeverThePassword) {
    // The icon's picture has to be there before the window opens, since its sprite is compared by
    // name below.
    ShipPictures("Tutorial", {"icon_player_icon_1"});
    ProfilePresenter& window = Open();
    EXPECT_EQ(Window(window).playerLevel->GetText(), "2");
    EXPECT_EQ(Window(window).playerName->GetText(), "Mika");
    EXPECT_EQ(Window(window).playerId->GetText(), "123");
    const PlayerIconImage::Parts& icon = Window(window).playerIcon->GetParts().icon->GetParts();
    EXPECT_EQ(NameOf(icon.icon->GetSprite()), "icon_player_icon_1");
    EXPECT_FALSE(icon.frame->GetGameObject().ActiveSelf());

    // The clipboard keeps its list of copies outside the fixture, so it is emptied to make the
    // single "123" below exact.
    engine::Clipboard::Reset();
    ASSERT_TRUE(Tap(kProfile, "CopyId"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(engine::Clipboard::Copies(), std::vector<std::string>{"123"});
    EXPECT_EQ(TopBody(), TextManager::Get("ui_profile_copy"));
    ASSERT_NE(Top<CommonMessage>(), nullptr);
    EXPECT_EQ(Top<CommonMessage>()->GetGameObject().Name(), "CommonMessageSmall");
    EXPECT_EQ(Top<CommonMessage>()->GetParts().title->GetText(), "");
    ASSERT_TRUE(Tap(*Top<CommonMessage>(), "Ok"));
    ASSERT_TRUE(BackToWindow());
    // Runs after the message has been closed, so the texts searched are the window's own.
    for (const std::string& text : TopTexts()) EXPECT_EQ(text.find(kPassword), std::string::npos) << text;

    ASSERT_TRUE(Tap(kProfile, "Close"));
    // The window leaves the stack some frames after the tap, hence a wait of up to 120 frames
    // instead of a direct check.
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    EXPECT_TRUE(Server().RequestsTo("/profile/update").empty());
}

TEST_F(ProfileScreenTest, ClosingTheNameDialogOrKeepingTheNameSendsNothing) {
    Open();
    struct Case {
        const char* way;
        std::function<void(ProfileScreenTest&)> close;
    };
    // The first two ways leave with "Mikaxyz" or the like still typed, so they show that closing
    // drops the input. The third confirms, but with the stored name put back.
    const Case cases[] = {
        {"close button", [](ProfileScreenTest& t) { EXPECT_TRUE(t.Tap(kName, "Close")); }},
        {"back key", [](ProfileScreenTest& t) { t.PressBack(); }},
        {"unchanged name", [](ProfileScreenTest& t) { EXPECT_TRUE(t.Tap(kName, "Change")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        NameChangeDialog& dialog = OpenName();
        EXPECT_EQ(dialog.GetParts().textInput->GetText(), "Mika");
        dialog.GetParts().textInput->Type("xyz");
        if (std::string(c.way) == "unchanged name") dialog.GetParts().textInput->SetText("Mika");
        c.close(*this);
        ASSERT_TRUE(BackToWindow());
    }
    EXPECT_TRUE(Updates().empty());
    // The flag is set in the same step that sends, so it also shows that the model never got as
    // far as sending.
    EXPECT_FALSE(User().Achievement->ChangePlayerName);
}

TEST_F(ProfileScreenTest, TheNameTakesTwelveCharactersInAnyScript) {
    Open();
    // Both names have 12 characters, but the second takes 36 bytes in UTF-8, so a limit counted in
    // bytes would fail it.
    const std::string cases[][2] = {
        {"abcdefghijkl", "m"},
        {"あいうえおかきくけこさし", "す"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        NameChangeDialog& dialog = OpenName();
        engine::InputField& input = *dialog.GetParts().textInput;
        // The field opens with "Mika", which would use up 4 of the 12 places.
        input.SetText("");
        input.Type(c[0]);
        EXPECT_EQ(input.GetText(), c[0]) << "the 12th character is taken";
        input.Type(c[1]);
        EXPECT_EQ(input.GetText(), c[0]) << "the 13th is refused";
        PressBack();
        ASSERT_TRUE(BackToWindow());
    }
}

TEST_F(ProfileScreenTest, TheServersAnswerBecomesTheProfileAndRedrawsWindowAndHeader) {
    ProfilePresenter& window = Open();
    // Listens to the profile record itself, as a header outside this window would, and not to the
    // model's subject.
    std::vector<std::string> told;
    auto header = User().Profile->OnUpdateProfile().Subscribe(
        [&](const ProfileSave* profile) { told.push_back(profile->UserName.value_or("<null>")); });
    // Each field differs from what is sent: the name goes out empty, the icon as 1 and the level
    // as 2. This tells the reply's values from the input's.
    Server().Script(ApiName::ProfileUpdate,
                    ScriptedReply::Ok(R"({"user_name":"Mika*","user_icon":3,"user_level":9})"));

    NameChangeDialog& dialog = OpenName();
    dialog.GetParts().textInput->SetText("");
    ASSERT_TRUE(Tap(kName, "Change"));
    // Waits for the record's own notice first, since the window can be on top again before the
    // reply is in.
    ASSERT_TRUE(RunUntilServed([&] { return !told.empty(); }));
    ASSERT_TRUE(BackToWindow());

    const std::vector<nlohmann::json> sent = Updates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"user_name", ""}, {"user_icon", 1}, {"user_level", 2}}));
    // Exactly one notice, although name and icon both changed: they are set in one call.
    EXPECT_EQ(told, std::vector<std::string>{"Mika*"});
    EXPECT_EQ(User().Profile->UserName, "Mika*");
    EXPECT_EQ(User().Profile->Icon, 3);
    EXPECT_EQ(User().Profile->Level, 2) << "the reply's level is not taken";
    EXPECT_EQ(Window(window).playerName->GetText(), "Mika*");
    // Read apart from the live user, so the checks below cover the save and not just memory.
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Profile->UserName, "Mika*");
    EXPECT_EQ(stored->Profile->Icon, 3);
    EXPECT_TRUE(stored->Achievement->ChangePlayerName);
}

// Both cases run in one window on one profile, which works because neither reply may change the
// name: the second case again starts from "Mika".
TEST_F(ProfileScreenTest, ARefusedOrLostChangeKeepsTheProfileButStaysCounted) {
    ProfilePresenter& window = Open();
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool censored;
    };
    const Case cases[] = {
        {"censored", ScriptedReply::Error(400, 2061, "Censored"), true},
        {"connection lost", ScriptedReply::Dropped(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list grows over the whole test, so each case empties it before counting.
        hooks->popups.clear();
        Server().Script(ApiName::ProfileUpdate, c.reply);
        NameChangeDialog& dialog = OpenName();
        dialog.GetParts().textInput->SetText("Badword");
        ASSERT_TRUE(Tap(kName, "Change"));
        // BackToWindow does not fit here, as the censored case ends with a message on top of the
        // window. The end of the exchange and the dialog's going are awaited instead.
        ASSERT_TRUE(RunUntilServed([] { return !GlobalCanvas::IsConnecting() && !Top<NameChangeDialog>(); }));
        ASSERT_TRUE(WaitUntilIdle());
        if (c.censored) {
            EXPECT_TRUE(hooks->popups.empty()) << "the client shows nothing of its own for this code";
            EXPECT_EQ(TopBody(), TextManager::Get("ui_api_censored_name_body"));
            ASSERT_NE(Top<CommonMessage>(), nullptr);
            EXPECT_EQ(Top<CommonMessage>()->GetGameObject().Name(), "CommonMessageSmall");
            EXPECT_EQ(Top<CommonMessage>()->GetParts().title->GetText(), "");
            ASSERT_TRUE(Tap(*Top<CommonMessage>(), "Ok"));
            ASSERT_TRUE(BackToWindow());
        } else {
            EXPECT_EQ(hooks->popups.size(), 1u) << "the client's connection message";
            EXPECT_NE(Top<ProfilePresenter>(), nullptr) << "nothing of this window's own";
        }
        EXPECT_EQ(User().Profile->UserName, "Mika");
        EXPECT_EQ(Window(window).playerName->GetText(), "Mika");
        const auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->Achievement->ChangePlayerName) << "counted and saved before the request";
        EXPECT_EQ(stored->Profile->UserName, "Mika");
    }
    // One request for each case, so the lost one was not sent a second time.
    EXPECT_EQ(Updates().size(), 2u);
}

TEST_F(ProfileScreenTest, AReplyAfterTheWindowClosedStillStoresTheProfile) {
    Open();
    // The 300 ms delay leaves room for the name dialog to close and the stack to be cleared before
    // the reply arrives.
    Server().Script(ApiName::ProfileUpdate,
                    ScriptedReply::Ok(R"({"user_name":"Later","user_icon":1,"user_level":2})")
                        .WithDelay(std::chrono::milliseconds(300)));
    NameChangeDialog& dialog = OpenName();
    dialog.GetParts().textInput->SetText("Later");
    ASSERT_TRUE(Tap(kName, "Change"));
    ASSERT_TRUE(RunUntil([] { return Top<ProfilePresenter>() != nullptr; }, 120));
    Stack().Clear();  // the window goes while the reply is on its way
    RunFrames(1);
    // The redraw is skipped once the model's token is cancelled, so the stored name is what there
    // is to wait for.
    ASSERT_TRUE(RunUntilServed([] { return User().Profile->UserName == "Later"; }));
    ASSERT_TRUE(WaitUntilIdle());
    // The late reply brings nothing back on screen.
    EXPECT_TRUE(Stack().Empty());
}

TEST_F(ProfileScreenTest, ThePickerOffersIconOneAndTheOwnedIconsInTableOrder) {
    // Icon 4 is added before icon 3, so a list in the order of adding would read 1, 4, 3. Icon 2
    // has a table row but is not added, and must be missing.
    User().ManagedItem->Add(static_cast<std::int32_t>(ItemType::Icon), 4, 1);
    User().ManagedItem->Add(static_cast<std::int32_t>(ItemType::Icon), 3, 2);
    Open();
    IconChangeDialog& picker = OpenIcon();
    std::vector<std::int32_t> ids;
    for (const auto& row : picker.DataList()) ids.push_back(row->id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 3, 4}));
    // A position in the list, not an icon id: the stored icon 1 stands at 0.
    EXPECT_EQ(picker.CurrentIconIndex(), 0);
    const GridCellIndex& grid = *picker.Grid();
    EXPECT_EQ(grid.GridCount, 6);
    EXPECT_EQ(grid.CellSize, (engine::Vector2{196, 196}));

    // The cells stand 196 + 30 apart; the stored icon's cell is marked.
    engine::RecycledList& list = *picker.GetParts().scroller;
    // With 6 cells to a grid row, the three icons all sit in row 0.
    auto* row = dynamic_cast<GridCell*>(list.GetCellViewAtDataIndex(0));
    ASSERT_NE(row, nullptr);
    std::vector<IconChangeCell*> cells;
    for (std::int32_t i = 0; i < 3; ++i) cells.push_back(dynamic_cast<IconChangeCell*>(&(*row)[i]));
    ASSERT_TRUE(cells[0] && cells[1] && cells[2]);
    const float x0 = engine::RectTransform::Of(cells[0]->GetGameObject())->AnchoredPosition().x;
    const float x1 = engine::RectTransform::Of(cells[1]->GetGameObject())->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(x1 - x0, 226);
    EXPECT_TRUE(cells[0]->GetParts().playerIcon->GetGameObject().ActiveSelf());
    // Reads the frames anew at each call, so the same cells can be checked before and after the
    // tap.
    const auto marked = [&] {
        std::vector<bool> shown;
        for (IconChangeCell* cell : cells)
            shown.push_back(
                cell->GetGameObject().GetTransform().Find("SelectFrame")->GetGameObject().ActiveSelf());
        return shown;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));

    // The cells share their names, so the tap goes to the cell's place on screen.
    _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
        *engine::RectTransform::Of(cells[2]->TouchArea()->GetGameObject())));
    RunFrames(1);
    // The mark moves at the tap, before anything is confirmed or sent.
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    ASSERT_TRUE(Tap(kIcon, "Change"));
    // The tapped cell has index 2 in the list 1, 3, 4, so icon 4 is what the server is asked for.
    ASSERT_TRUE(RunUntilServed([] { return User().Profile->Icon == 4; }));
    ASSERT_TRUE(BackToWindow());
    const std::vector<nlohmann::json> sent = Updates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["user_icon"], 4);
    EXPECT_EQ(sent[0]["user_name"], "Mika");
    // Only the icon's flag may be set, which shows that the two kinds of change are counted apart.
    EXPECT_TRUE(User().Achievement->ChangePlayerIcon);
    EXPECT_FALSE(User().Achievement->ChangePlayerName);
}

TEST_F(ProfileScreenTest, EveryWayOutOfThePickerWithoutAChoiceSendsNothing) {
    struct Case {
        const char* name;
        std::int32_t storedIcon;
        std::vector<std::int32_t> listed;
    };
    // A player who owns no icon sees icon 1 alone; a stored icon the picker does not list (not owned, or
    // not in the table) is kept as it is.
    const Case cases[] = {
        {"owns none", 1, {1}},
        {"not owned", 3, {1}},
        {"not in the table", 9, {1}},
    };
    // The third way confirms without a tap on a cell, so it covers the Change button both with a
    // listed icon and with none selected.
    const std::function<void(ProfileScreenTest&)> ways[] = {
        [](ProfileScreenTest& t) { EXPECT_TRUE(t.Tap(kIcon, "Close")); },
        [](ProfileScreenTest& t) { t.PressBack(); },
        [](ProfileScreenTest& t) { EXPECT_TRUE(t.Tap(kIcon, "Change")); },
        [](ProfileScreenTest& t) { t.TapBeside(); },
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set straight on the live record, because the picker reads the stored icon when it opens.
        User().Profile->Icon = c.storedIcon;
        for (std::size_t way = 0; way < std::size(ways); ++way) {
            SCOPED_TRACE(way);
            IconChangeDialog& picker = OpenIcon();
            std::vector<std::int32_t> ids;
            for (const auto& row : picker.DataList()) ids.push_back(row->id);
            EXPECT_EQ(ids, c.listed);
            // An icon the list does not hold gives -1, so no cell is selected for the stored icons
            // 3 and 9.
            EXPECT_EQ(picker.CurrentIconIndex(), c.storedIcon == 1 ? 0 : -1);
            ways[way](*this);
            ASSERT_TRUE(BackToWindow());
            EXPECT_EQ(User().Profile->Icon, c.storedIcon);
        }
    }
    // Checked once for all 12 rounds, three stored icons by four ways out, as the server's list is
    // not cleared in between.
    EXPECT_TRUE(Updates().empty());
}

// The home menu reaches this window through the slot this folder fills.
TEST_F(ProfileScreenTest, TheMenusProfileEntryOpensTheWindowOverTheHiddenMenu) {
    MenuPresenter& menu = Stack().Open<MenuPresenter>(GlobalCanvas::Prefabs().MenuWindow);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(Tap("MenuWindow", "Profile"));
    ASSERT_NE(Top<ProfilePresenter>(), nullptr);
    // The menu is hidden already, though the profile window may still be playing its opening.
    EXPECT_FALSE(menu.GetGameObject().ActiveSelf());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Window(*Top<ProfilePresenter>()).playerName->GetText(), "Mika");
    ASSERT_TRUE(Tap(kProfile, "Close"));
    // Compared by address, so it must be the same menu that returns and not a newly opened one.
    ASSERT_TRUE(RunUntil([&] { return Top<MenuPresenter>() == &menu; }, 240));
    EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
}

}  // namespace
