#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "devserver/MasterFixture.h"
#include "masterdata/DataTableProperty.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/quest/QuestCell.h"
#include "progression/quest/QuestPresenter.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "puzzle/scene/PuzzleView.h"
#include "puzzle/scene/TutorialPuzzle.h"
#include "shop/reward/RewardDialog.h"
#include "town/location/LocationPresenter.h"
#include "tutorial/dialog/TutorialReviewDialog.h"
#include "tutorial/dialog/TutorialScenarioDialog.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"
#include "tutorial/testing/TutorialHomeFixture.h"
#include "tutorial/testing/TutorialTables.h"

namespace {

// The stand-in server's whole tutorial chain, played as a new player plays it, on the server's own
// master tables.
class TutorialChainTest : public tutorial::testing::TutorialHomeFixture {
protected:
    void SetUp() override {
        TutorialHomeFixture::SetUp();
        tutorial::testing::TutorialTables::Install(devserver::MasterFixture::DefaultTablesFolder());
        User().Initialize();
        User().Tutorial = std::make_shared<TutorialSave>();
        User().Tutorial->Init();
        ASSERT_TRUE(User().Save());
    }

    template <class T>
    T* Shown() {
        RunUntil([] { return Top<T>() != nullptr; }, 600);
        FinishAnimations();
        return Top<T>();
    }
    std::string Scene() { return GetEngine().GetScenes().ActiveSceneName(); }
    bool ClickHome(const std::string& button) {
        const bool clicked = _input.ClickButton("HomeCanvas/" + button);
        RunFrames(2);
        return clicked;
    }

    // The tutorial stage the location window's go leads into, played to the result and back to the home
    // scene: every popup closed, the hint taken when the guide asks for it and every target on show tapped.
    void PlayStageHome() {
        // Scene changes wait for bundles read off the frame and, at the finish, for the home's requests.
        ASSERT_TRUE(RunUntilServed([this] { return Scene() == "Puzzle" && !Change().IsTransitioning(); }));
        PuzzlePresenter* puzzle = Find(PuzzlePresenter::RootName)->GetComponent<PuzzlePresenter>();
        ASSERT_TRUE(puzzle && puzzle->TutorialModel()) << "a tutorial stage";
        PuzzleView& view = *puzzle->View();
        for (int i = 0; i < 400 && !Top<PuzzleResultPresenter>(); ++i) {
            if (auto* popup = Top<TutorialPuzzlePopup>()) {
                FinishAnimations();
                (void)Tap(*popup->GetParts().next);
            }
            (void)_input.ClickButton("PuzzleCanvas/HUD/Boosters/HintButton");
            for (const std::int32_t id : puzzle->TutorialModel()->SubjectList()) {
                Tarka::PuzzleItem* item = id ? view.GetPuzzleItem(id) : nullptr;
                if (!item || !item->GetGameObject().ActiveInHierarchy()) continue;
                const engine::Vector2 world = item->RectInCamera().Center();
                const engine::Vector3 screen = view.GetParts().mainCamera->WorldToScreenPoint({world.x, world.y, 0});
                _input.Tap({screen.x, screen.y});
                RunFrames(1);
            }
            RunFrames(30);
        }
        PuzzleResultPresenter* result = Top<PuzzleResultPresenter>();
        ASSERT_TRUE(result) << "the stage was not cleared";
        // The result's own popups and words are answered with the back key, which OK alone leaves to.
        const auto okShown = [result] {
            engine::Button* ok = result->View()->GetParts().okButton.Get();
            return ok && ok->GetGameObject().ActiveInHierarchy() && Top<PuzzleResultPresenter>() == result;
        };
        for (int i = 0; i < 100 && !okShown(); ++i) {
            if (Top<PuzzleResultPresenter>() != result) PressBack();
            RunFrames(30);
        }
        ASSERT_TRUE(okShown());
        ASSERT_TRUE(Tap(*result->View()->GetParts().okButton));
        ASSERT_TRUE(RunUntilServed([this] { return Scene() == "Home" && !Change().IsTransitioning(); }));
        RunFrames(10);
    }
    void CloseMessage() {
        CommonMessage* message = Shown<CommonMessage>();
        ASSERT_TRUE(message);
        ASSERT_TRUE(Tap(*message->GetParts().ok));
        ASSERT_TRUE(RunUntil([message] { return Top<CommonMessage>() != message; }, 300));
    }
    static SceneTransitionManager& Change() { return SceneTransitionManager::Instance(); }
};

TEST_F(TutorialChainTest, TheWholeChainPlaysFromTheFirstStoryPageToTheNormalHomeAndResumesAfterARestart) {
    ASSERT_EQ(StepId(), 1);
    ASSERT_TRUE(LoadHome());
    ASSERT_TRUE(Tutorial());

    // Three story pages in one dialog.
    TutorialScenarioDialog* story = Shown<TutorialScenarioDialog>();
    ASSERT_TRUE(story);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(story->GetParts().scenarioText->GetText(),
                  TextManager::Get("tutorial_story_" + std::to_string(page) + "_body"));
        EXPECT_TRUE(story->GetParts().scenarioImage->GetSprite()) << "the shipped picture";
        ASSERT_TRUE(Tap(*story, "Close"));
    }
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));

    // The guided location opens the tutorial spot's window; go enters the first stage.
    EXPECT_EQ(StepId(), 4);
    EXPECT_TRUE(LocationGuideShown(1));
    TapLocation(1);
    LocationPresenter* location = Shown<LocationPresenter>();
    ASSERT_TRUE(location && location->IsTutorial());
    ASSERT_TRUE(Tap("LocationWindow", "Detail/GoButton"));
    EXPECT_EQ(SavedStepId(), 6) << "the stage's step is passed before the scene goes";
    PlayStageHome();
    ASSERT_TRUE(Tutorial()) << "back on the tutorial's home";

    // The gift falls at the spot's location and the quest guide follows.
    EXPECT_EQ(StepId(), 6);
    ASSERT_TRUE(RunUntil([] { return StepId() == 7; }, 300));
    EXPECT_TRUE(MenuGuideShown());

    // A restart: the app reads the record back and the home shows the same guide again.
    UserManager::ResetInstance();
    ASSERT_EQ(StepId(), 7);
    ASSERT_TRUE(LoadHome());
    ASSERT_TRUE(Tutorial());
    EXPECT_TRUE(MenuGuideShown());
    EXPECT_TRUE(Stack().Empty());

    // The quest: its reward shows the spot it releases, and the window goes with the reward.
    ASSERT_TRUE(ClickHome("QuestButton"));
    QuestPresenter* quest = Shown<QuestPresenter>();
    ASSERT_TRUE(quest);
    auto* cell = dynamic_cast<QuestCell*>(quest->View()->GetParts().scroller->GetCellViewAtDataIndex(0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(Tap(*cell->GetParts().receiveButton));
    RewardDialog* reward = Shown<RewardDialog>();
    ASSERT_TRUE(reward);
    ASSERT_TRUE(Tap(*reward->GetParts().close));
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 300));
    EXPECT_EQ(StepId(), 8);

    // The challenge window's walk: the Achievement tab, two words, the first hint, the last word, close.
    ASSERT_TRUE(ClickHome("ChallengeButton"));
    ChallengePresenter* challenge = Shown<ChallengePresenter>();
    ASSERT_TRUE(challenge);
    ASSERT_TRUE(Tap("ChallengeWindow", "Tabs/Achievement"));
    CloseMessage();
    CloseMessage();
    auto* row = dynamic_cast<ChallengeCell*>(challenge->View()->GetParts().scroller->GetCellViewAtDataIndex(0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(Tap(*row->GetParts().hintButton));
    ChallengeHintDialog* hint = Shown<ChallengeHintDialog>();
    ASSERT_TRUE(hint);
    ASSERT_TRUE(Tap(*hint->GetParts().close));
    CloseMessage();
    FinishAnimations();
    ASSERT_TRUE(Tap("ChallengeWindow", "Close"));
    ASSERT_TRUE(RunUntil([] { return Top<TutorialReviewDialog>() != nullptr; }, 300));
    EXPECT_EQ(StepId(), 9);

    // The review word, then the new-location guide into the second stage.
    TutorialReviewDialog* review = Shown<TutorialReviewDialog>();
    ASSERT_TRUE(Tap(*review, "Next"));
    ASSERT_TRUE(Tap(*review, "Close"));
    ASSERT_TRUE(RunUntil([] { return StepId() == 10 && Stack().Empty(); }, 300));
    EXPECT_TRUE(LocationGuideShown(1));
    TapLocation(1);
    location = Shown<LocationPresenter>();
    ASSERT_TRUE(location && location->IsTutorial());
    ASSERT_TRUE(Tap("LocationWindow", "Detail/GoButton"));
    PlayStageHome();

    // The resident's present, then the finish: the home loads again as a normal home.
    ASSERT_TRUE(RunUntilServed([this] {
        return Presenter() && Presenter()->IsStarted() && !Presenter()->ModelReplaced() &&
               !Change().IsTransitioning();
    }));
    EXPECT_TRUE(UserManager::Instance().IsTutorialFinished());
    EXPECT_EQ(SavedStepId(), 99);
    EXPECT_EQ(User().Character->GetCharacter(1).PresentCount(), 1);
    EXPECT_EQ(Progress().back(), "finish");
}

}  // namespace
