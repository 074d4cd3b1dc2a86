/*
 * Walks the challenge window's tutorial on real screens: the fixture installs a small challenge
 * table and a daily save, opens the window in tutorial mode, and reads back rows, selected tab,
 * arrows and messages. One test follows the full path from the Achievement tab to the close,
 * another takes it without a total challenge, and the last drives a bare model with no window. The
 * walk is ordered, so messages have to be closed one by one before the next step can be tapped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "devserver/DevServer.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/ChallengeMaster.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/testing/MasterTables.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/challenge/ChallengeTab.h"
#include "tutorial/screens/TutorialChallengeModel.h"
#include "tutorial/testing/TutorialScreenFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;

// The window's name for Tap; controls are then given by their path below it, such as
// "Tabs/Achievement".
constexpr const char* kWindow = "ChallengeWindow";

// Writes one challenge as JSON, varying just id, interval type and group. Row(31, 3, 0) is a total
// challenge and Row(1, 1, 2) a daily one in group 2. All rows share priority 1, so priority cannot
// decide the order the tests see.
std::string Row(std::int32_t id, std::int32_t interval, std::int32_t group) {
    return R"({"id": )" + std::to_string(id) + R"(, "challenge_interval_type": )" + std::to_string(interval) +
           R"(, "priority": 1, "challenge_group": )" + std::to_string(group) +
           R"(, "challenge_conditions": 0, "challenge_type": 100, "target_id": 0, "target_count": 5,
              "reward_item_id": 0, "reward_count": 0, "open_date": 0, "close_date": 0, "beginner": 0})";
}

// The total challenges 31 and 32, none begun; the daily slots of challenges 1 (group 2), 2 (group 0, its
// reward received) and 3 (group 1).
class TutorialChallengeScreenTest : public tutorial::testing::TutorialScreenFixture {
protected:
    void SetUp() override {
        // The base goes first, so that its own setup cannot overwrite the table and save put in
        // place below.
        TutorialScreenFixture::SetUp();
        // The daily rows stand in id order 1, 2, 3 but carry groups 2, 0, 1, so a list left in
        // table order would fail the first row check.
        playerdata_testing::Master().Challenge = Tarka::Setting::Datatable<ChallengeMaster>::FromJson(
            "[" + Row(31, 3, 0) + "," + Row(32, 3, 0) + "," + Row(1, 1, 2) + "," + Row(2, 1, 0) + "," +
            Row(3, 1, 1) + "]");
        // A table that did not load stops the setup here instead of showing up later as missing
        // rows.
        ASSERT_TRUE(playerdata_testing::Master().Challenge);
        *User().ChallengeDaily = engine::codec::Serializer::Deserialize<ChallengeDailySave>(
            engine::codec::JsonConverter::ToMessagePack("[[[1, 0, 0, 0, false, false], [2, 0, 5, 1, true, "
                                                        "true], [3, 0, 0, 2, false, false]], 0, [], 0]"));
    }

    // The callback given to ShowTutorial counts into afterHide, which lets a test see when, and
    // how often, the window reports its closing. Animations are run to their end first, so callers
    // get a settled screen.
    ChallengePresenter& Open() {
        ChallengePresenter& window = Stack().Open<ChallengePresenter>(
            GlobalCanvas::Prefabs().ChallengeWindow,
            [this](ChallengePresenter& opened) { opened.ShowTutorial([this] { ++afterHide; }); });
        EXPECT_TRUE(FinishAnimations());
        return window;
    }
    // Null when the list has no view at that index or the view is not a ChallengeCell; Rows
    // depends on that null to stop.
    static ChallengeCell* Cell(ChallengePresenter& window, std::int32_t index) {
        return dynamic_cast<ChallengeCell*>(
            window.View()->GetParts().scroller->GetCellViewAtDataIndex(index));
    }
    // The titles of the rows the list shows.
    static std::vector<std::string> Rows(ChallengePresenter& window) {
        std::vector<std::string> rows;
        // The condition both fetches and tests the cell: with two rows, indexes 0 and 1 are read
        // and the null at index 2 ends the loop.
        for (std::int32_t i = 0; ChallengeCell* cell = Cell(window, i); ++i)
            rows.push_back(cell->GetParts().title->GetText());
        return rows;
    }
    // The selected tab: the one button of the bar that takes no press.
    static std::string ActiveTab(ChallengePresenter& window) {
        // Stops at the first button that takes no press, so the result is right only while the
        // selected tab is the sole disabled one.
        for (const auto& button : window.View()->GetParts().tabGroup->Buttons()) {
            if (button && !button->IsInteractable()) return button->GetGameObject().Name();
        }
        return {};
    }
    // The one-button message on top: its title, body and button; then its button is tapped.
    std::vector<std::string> CloseMessage() {
        // The message may still be opening, and the tap below needs its button settled in place.
        EXPECT_TRUE(FinishAnimations());
        auto* message = Top<CommonMessage>();
        // An empty list makes the caller's comparison fail with a readable difference instead of
        // dereferencing null.
        if (!message) return {};
        const CommonMessage::Parts& parts = message->GetParts();
        // The texts are copied before the tap, since the message may be gone once it closes.
        std::vector<std::string> shown{parts.title->GetText(), parts.bodyText->GetText(),
                                       parts.okText->GetText()};
        EXPECT_TRUE(Tap(*parts.ok));
        // Compares with this very message rather than with null, so the wait also ends when the
        // next message is already on top.
        EXPECT_TRUE(RunUntil([message] { return Top<CommonMessage>() != message; }, 300));
        EXPECT_TRUE(FinishAnimations());
        return shown;
    }
    // The expected counterpart of CloseMessage, in the same order. For "tutorial_challenge_1" the
    // body comes from the key "tutorial_challenge_1_body"; the button has a key of its own.
    static std::vector<std::string> Message(const std::string& key, const std::string& ok) {
        return {TextManager::Get(key), TextManager::Get(key + "_body"), TextManager::Get(ok)};
    }
    // Taps that the window must ignore at this point of the walk.
    void TapEverythingElse(ChallengePresenter& window) {
        // Achievement is left out because it would advance the walk, and a disabled tab because
        // the tap on it could not be asserted.
        for (const auto& button : window.View()->GetParts().tabGroup->Buttons()) {
            if (button->GetGameObject().Name() != ChallengeTab::TabNameAchievement &&
                button->IsInteractable()) {
                // A failed ASSERT leaves only this helper, not the test that called it.
                ASSERT_TRUE(Tap(*button));
            }
        }
        ASSERT_TRUE(Tap(kWindow, "Close"));
        // After the buttons come two ways out that are not buttons: a tap at a bare position and
        // the back key.
        _input.Tap({20, 20});
        PressBack();
        // Gives a wrongly accepted tap time to open or close something before the caller checks.
        RunFrames(30);
    }

    // Starts at zero in each test, because every test gets its own fixture object.
    int afterHide = 0;
};

// The complete walk in order; at each stop the inputs that do not belong to it are tried first and
// must leave the window as it was.
TEST_F(TutorialChallengeScreenTest, WalksFromTheAchievementTabThroughTheFirstHintToTheCloseButton) {
    ChallengePresenter& window = Open();
    ChallengeView& view = *window.View();
    // In tutorial mode the window's ordinary model stays unset.
    EXPECT_EQ(window.Model(), nullptr);
    EXPECT_EQ(ActiveTab(window), "Daily");
    // Challenge 2 has the lowest group, 0, and would lead the list if its received slot were kept;
    // group 1 then comes before group 2.
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"challenge_3", "challenge_1"}))
        << "by group, without the received slot";
    EXPECT_FALSE(view.GetParts().scroller->Draggable());
    EXPECT_TRUE(GuideShown(view.Guide())) << "at the Achievement tab";

    TapEverythingElse(window);
    EXPECT_EQ(Top<ChallengePresenter>(), &window);
    EXPECT_EQ(ActiveTab(window), "Daily");

    // The tab changes and its arrow goes at once, before either message is closed.
    ASSERT_TRUE(Tap(kWindow, "Tabs/Achievement"));
    EXPECT_EQ(ActiveTab(window), "Achievement");
    EXPECT_FALSE(GuideShown(view.Guide()));
    EXPECT_EQ(CloseMessage(), Message("tutorial_challenge_1", "ui_ok"));
    EXPECT_EQ(CloseMessage(), Message("tutorial_challenge_2", "ui_next"));
    ASSERT_EQ(Top<ChallengePresenter>(), &window) << "the second message's closing opens nothing";
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"challenge_31", "challenge_32"}));
    // The first row lies higher, so its y minus the second's is positive and equals the model's
    // CellHeight.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Cell(window, 0)->GetGameObject())->AnchoredPosition().y -
                        engine::RectTransform::Of(Cell(window, 1)->GetGameObject())->AnchoredPosition().y,
                    190);
    EXPECT_TRUE(GuideShown(Cell(window, 0)->Guide()));
    EXPECT_FALSE(Cell(window, 1)->HasUIGuide());

    // Daily can be pressed now that Achievement is selected, so unlike the first round this one
    // also tries to go back a tab.
    TapEverythingElse(window);
    TapOn(*Cell(window, 1)->GetParts().hintButton);
    RunFrames(30);
    EXPECT_EQ(Top<ChallengePresenter>(), &window) << "only the first row's hint";
    EXPECT_EQ(ActiveTab(window), "Achievement");

    TapOn(*Cell(window, 0)->GetParts().hintButton);
    ASSERT_TRUE(RunUntil([] { return Top<ChallengeHintDialog>() != nullptr; }, 300));
    ASSERT_TRUE(FinishAnimations());
    auto* hint = Top<ChallengeHintDialog>();
    EXPECT_TRUE(GuideShown(hint->Guide())) << "at the hint's close button";
    ASSERT_TRUE(Tap(*hint->GetParts().close));
    // The last message follows from closing the hint, with no further tap.
    ASSERT_TRUE(RunUntil([] { return Top<CommonMessage>() != nullptr; }, 300));
    EXPECT_EQ(CloseMessage(), Message("tutorial_challenge_3", "ui_ok"));
    EXPECT_TRUE(GuideShown(view.Guide())) << "at the close button";
    EXPECT_FALSE(GuideShown(Cell(window, 0)->Guide()));

    // Still zero here, which shows that the callback waits for the window to close and is not run
    // by the last message.
    EXPECT_EQ(afterHide, 0);
    ASSERT_TRUE(Tap(kWindow, "Close"));
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 0; }, 300));
    EXPECT_EQ(afterHide, 1);
    // The whole walk must not have sent the server a single request.
    EXPECT_TRUE(Server().Requests().empty());
}

// Without a total challenge there is no hint to open: the walk ends after the second message, and the
// window can still be closed.
TEST_F(TutorialChallengeScreenTest, WithNoTotalChallengeTheWalkGoesOnToTheCloseButton) {
    // Replaced before the window opens, so that its lists are built from one daily challenge and
    // the Achievement tab stays empty.
    playerdata_testing::Master().Challenge =
        Tarka::Setting::Datatable<ChallengeMaster>::FromJson("[" + Row(1, 1, 2) + "]");
    ChallengePresenter& window = Open();
    ASSERT_TRUE(Tap(kWindow, "Tabs/Achievement"));
    EXPECT_TRUE(window.View()->GetParts().noChallenges->ActiveSelf());
    EXPECT_EQ(CloseMessage(), Message("tutorial_challenge_1", "ui_ok"));
    EXPECT_EQ(CloseMessage(), Message("tutorial_challenge_2", "ui_next"));
    // Comes directly after the second message: with no first row there is no hint tap in between.
    EXPECT_EQ(CloseMessage(), Message("tutorial_challenge_3", "ui_ok"));
    EXPECT_TRUE(GuideShown(window.View()->Guide()));
    ASSERT_TRUE(Tap(kWindow, "Close"));
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 0; }, 300));
    EXPECT_EQ(afterHide, 1);
}

// A tab other than Achievement, a hint before the Achievement tab and the close before the end change
// nothing, also when asked of the model directly (the selected Daily tab takes no press on screen).
TEST_F(TutorialChallengeScreenTest, TheModelIgnoresEverythingOutsideItsStep) {
    // Used without a window, so anything found on the stack afterwards would have been opened by
    // the model itself.
    TutorialChallengeModel model;
    int closes = 0;
    auto watching = model.OnClose().Subscribe([&] { ++closes; });
    model.Init();
    // Each round tries a wrong tab, the hint and the close. Achievement is missing from the list
    // because it would be accepted and move the walk on.
    for (const std::string_view tab :
         {ChallengeTab::TabNameDaily, ChallengeTab::TabNameWeekly, ChallengeTab::TabNameEvent}) {
        model.ChangeTab(std::string(tab));
        model.DisplayHint(0);
        model.Close();
    }
    EXPECT_EQ(model.Progress(), TutorialChallengeModel::TutorialProgress::GuideTab);
    // The field starts as Achievement, so Daily here shows both that Init chose it and that the
    // Weekly and Event requests were dropped.
    EXPECT_EQ(model.CurrentTab(), ChallengeTab::TabType::Daily);
    EXPECT_EQ(Stack().Count(), 0) << "no message, no hint";
    EXPECT_EQ(closes, 0);
}

}  // namespace
