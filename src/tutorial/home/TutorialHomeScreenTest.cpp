/*
 * Plays short hand-made chains of tutorial steps on the home scene, with taps, clicks and the back
 * key, and compares the step in memory, the saved step and the guide on show. A chain is installed
 * before the home loads, because the model runs the current row as the home starts. Windows close
 * and scenes change over several frames, so the tests run frames until a condition holds, up to a
 * limit, before they check the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bundle/PngImage.h"
#include "engine/bundle/ShippedSprites.h"
#include "engine/platform/Resources.h"
#include "net/ApplicationStatus.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/app/testing/SceneFlowFixture.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/quest/QuestPresenter.h"
#include "tutorial/dialog/TutorialReviewDialog.h"
#include "tutorial/dialog/TutorialScenarioDialog.h"
#include "tutorial/testing/TutorialHomeFixture.h"

namespace {

using Type = TutorialType;
// Steps store their type as a number, which also lets a test write a type the model has no case
// for, such as the 42 in the friendship test.
constexpr std::int32_t T(Type type) {
    return static_cast<std::int32_t>(type);
}

class TutorialHomeScreenTest : public tutorial::testing::TutorialHomeFixture {
protected:
    // Clears the resource and sprite state before the base teardown, so that pictures shipped by
    // one test do not reach the next.
    void TearDown() override {
        engine::Resources::Reset();
        engine::bundle::ShippedSprites::Reset();
        TutorialHomeFixture::TearDown();
    }
    // The home scene after a change, loaded as a normal home (its own model).
    bool NormalHomeLoaded() {
        // The started flag alone would not do: the tutorial's home that is being left has started
        // too. The model check tells the two homes apart, and the transition check makes sure the
        // change is over.
        return RunUntilServed([this] {
            return Presenter() && Presenter()->IsStarted() && !Presenter()->ModelReplaced() &&
                   !SceneTransitionManager::Instance().IsTransitioning();
        });
    }
    template <class T>
    T* Shown() {
        // The answer is null when the top window is not of this type, so the tests assert on it
        // before using it.
        FinishAnimations();
        return Top<T>();
    }
};

// A fresh record starts at the first row; only the guided locations stand in the town; a tap elsewhere
// changes nothing; each advance is reported and saved; the finish loads the normal home, through the
// download of the bundles it lacks.
TEST_F(TutorialHomeScreenTest, TheGuidedLocationLeadsOnAndTheFinishLoadsTheNormalHome) {
    // The ids go up in tens, so a record that counted up by one instead of following next_id would
    // land on no row.
    Chain({Step{.id = 10, .next_id = 20, .tutorial_type = T(Type::GuideLocation), .tutorial_type_value = 1},
           Step{.id = 20, .next_id = 30, .tutorial_type = T(Type::GuideNewLocation), .tutorial_type_value = 3},
           Step{.id = 30, .next_id = 40, .tutorial_type = T(Type::AddFriendShip), .tutorial_type_value = 7},
           Step{.id = 40, .next_id = 0, .tutorial_type = T(Type::TutorialFinish)}});
    EXPECT_EQ(StepId(), 10);
    // The first row is reported when the record starts, before the home has loaded.
    EXPECT_EQ(Progress(), (std::vector<std::string>{"10"}));
    ASSERT_TRUE(LoadHome());
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(LocationIds(), (std::vector<std::int32_t>{1, 3})) << "the guided locations only";
    EXPECT_TRUE(LocationGuideShown(1));

    // Location 3 is guided by the second row, so this tap shows that a location must match the
    // current row, not just appear somewhere in the chain.
    TapLocation(3);
    EXPECT_EQ(StepId(), 10) << "a tap on another location";
    EXPECT_TRUE(LocationGuideShown(1));
    TapLocation(1);
    EXPECT_EQ(StepId(), 20);
    EXPECT_EQ(SavedStepId(), 20);
    // Both checks matter: the old guide has to go before the new step raises its own, or the hide
    // would take the new guide away.
    EXPECT_FALSE(LocationGuideShown(1));
    EXPECT_TRUE(LocationGuideShown(3));

    // Names a bundle in the manifest that the player lacks, ahead of the tap that ends the chain,
    // so that the change to the home has something to download.
    playerdata_testing::FakeDownloadScreen download;
    PlayerDataServices::DownloadScreen.Set(download);
    Tarka::Definition::Asset asset;
    asset.values.emplace();
    asset.values->push_back("town-0123456789abcdef0123456789abcdef-1");
    asset.updated_at = 100;
    UserManager::Instance().AssetBundle->UpdateManifestFromApiResponse(asset);
    // One tap runs through three rows: the location guide ends at 30, the friendship row gives its
    // present and moves to 40, and the finish row starts the scene change without moving the
    // record.
    TapLocation(3);
    EXPECT_EQ(StepId(), 40);
    ASSERT_EQ(download.openings.size(), 1u) << "the change to the home checks the bundles";
    // The test plays the end of the download itself; the change to the home goes on from this
    // callback.
    download.onComplete();
    ASSERT_TRUE(NormalHomeLoaded());
    EXPECT_TRUE(UserManager::Instance().IsTutorialFinished());
    EXPECT_EQ(SavedStepId(), 40);
    // The last row is reported as "finish", although the saved step is its id, 40.
    EXPECT_EQ(Progress(), (std::vector<std::string>{"10", "20", "30", "finish"}));
    EXPECT_EQ(UserManager::Instance().User->Character->GetCharacter(7).PresentCount(), 1);
}

// One dialog shows a run of story pages; each turn moves the record on; the back key closes it without a
// turn and the same page comes again; a page without its picture still shows its texts.
TEST_F(TutorialHomeScreenTest, AStoryRunShowsItsPagesInOneDialog) {
    // Page 2 gets no picture, so the dialog goes from a picture to none and back to one. That
    // shows a page clearing the sprite of the page before it.
    ShipPictures("Tutorial", {"tutorial_story_1", "tutorial_story_3"});
    engine::bundle::ShippedSprites::Reset();
    Chain({Step{.id = 1, .next_id = 2, .tutorial_type = T(Type::StoryPopup), .tutorial_type_value = 1},
           Step{.id = 2, .next_id = 3, .tutorial_type = T(Type::StoryPopup), .tutorial_type_value = 2},
           Step{.id = 3, .next_id = 4, .tutorial_type = T(Type::StoryPopup), .tutorial_type_value = 3},
           Step{.id = 4, .next_id = 5, .tutorial_type = T(Type::GuideLocation), .tutorial_type_value = 1},
           Step{.id = 5, .next_id = 0, .tutorial_type = T(Type::TutorialFinish)}});
    ASSERT_TRUE(LoadHome());
    // Both helpers give the body first and the button's text second, so a whole page compares in
    // one check.
    const auto page = [](TutorialScenarioDialog& dialog) {
        return std::vector<std::string>{dialog.GetParts().scenarioText->GetText(),
                                        dialog.GetParts().closeText->GetText()};
    };
    const auto texts = [](int n) {
        const std::string key = "tutorial_story_" + std::to_string(n);
        return std::vector<std::string>{TextManager::Get(key + "_body"), TextManager::Get(key + "_ok")};
    };

    TutorialScenarioDialog* first = Shown<TutorialScenarioDialog>();
    ASSERT_TRUE(first);
    EXPECT_EQ(page(*first), texts(1));
    // Guards the comparison above: if a missing text came back as its own key, both sides would
    // match with no real words on the page.
    EXPECT_NE(texts(1)[0], "tutorial_story_1_body");
    EXPECT_TRUE(first->GetParts().scenarioImage->GetSprite());
    PressBack();
    // The old pointer serves for comparison alone, as the closed dialog may already be gone.
    ASSERT_TRUE(RunUntil([first] { return Top<TutorialScenarioDialog>() != first; }, 120));
    EXPECT_EQ(StepId(), 1) << "the back key turns no page";

    TutorialScenarioDialog* dialog = Shown<TutorialScenarioDialog>();
    ASSERT_TRUE(dialog) << "the same page opens again";
    EXPECT_EQ(page(*dialog), texts(1));
    // The object named "Close" is the page button. On a story row followed by another story row it
    // turns the page and leaves the dialog open.
    ASSERT_TRUE(Tap(*dialog, "Close"));
    EXPECT_EQ(StepId(), 2);
    EXPECT_EQ(SavedStepId(), 2);
    // The same pointer on top proves that the turn reused the dialog instead of opening another.
    EXPECT_EQ(Top<TutorialScenarioDialog>(), dialog);
    EXPECT_EQ(page(*dialog), texts(2));
    EXPECT_FALSE(dialog->GetParts().scenarioImage->GetSprite()) << "no picture ships for page 2";
    ASSERT_TRUE(Tap(*dialog, "Close"));
    EXPECT_EQ(page(*dialog), texts(3));
    EXPECT_TRUE(dialog->GetParts().scenarioImage->GetSprite());
    EXPECT_FALSE(LocationGuideShown(1));
    ASSERT_TRUE(Tap(*dialog, "Close"));
    // The turn has moved the record to row 4, but that row's step waits for the dialog to have
    // closed, which takes more frames. The guide is therefore checked after the stack is empty.
    EXPECT_EQ(StepId(), 4);
    EXPECT_EQ(dialog->Result(), UIDialogResult::None);
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    EXPECT_TRUE(LocationGuideShown(1)) << "the story's closing runs the next step";
    EXPECT_EQ(SavedStepId(), 4);
}

// The guide arrow points at the guided menu button; other buttons do nothing and the guide stays; the
// guided button opens its window in tutorial mode, and the step ends once the window has closed.
TEST_F(TutorialHomeScreenTest, AMenuGuideOpensItsWindowAndTheStepEndsWhenTheWindowHasClosed) {
    Chain({Step{.id = 1, .next_id = 2, .tutorial_type = T(Type::GuideQuest), .tutorial_type_value = 1},
           Step{.id = 2, .next_id = 3, .tutorial_type = T(Type::GuideChallenge)},
           Step{.id = 3, .next_id = 0, .tutorial_type = T(Type::GuideLocation), .tutorial_type_value = 1}});
    ASSERT_TRUE(LoadHome());
    // Compares the arrow's distance to the two menu buttons instead of testing an exact position,
    // so an offset between arrow and button does not matter as long as the right one is nearer.
    const auto near = [this](const char* button) {
        const engine::Vector3 arrow = Presenter()->View()->Guide()->GetTransform().Find("Container")->Position();
        const auto distance = [&arrow](engine::GameObject* target) {
            const engine::Vector3 at = target->GetTransform().Position();
            return std::hypot(arrow.x - at.x, arrow.y - at.y);
        };
        const char* other = std::string(button) == "QuestButton" ? "ChallengeButton" : "QuestButton";
        return distance(Find(std::string("HomeCanvas/") + button)) < distance(Find(std::string("HomeCanvas/") + other));
    };
    ASSERT_TRUE(MenuGuideShown());
    EXPECT_TRUE(near("QuestButton"));

    // The challenge button is among the wrong ones although the next row guides to it: a click
    // counts for the current row, not for a later one.
    for (const char* other : {"ShopButton", "ChallengeButton", "MenuButton", "MapEditButton"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(_input.ClickButton(std::string("HomeCanvas/") + other));
        RunFrames(2);
        EXPECT_TRUE(Stack().Empty());
        EXPECT_EQ(StepId(), 1);
        EXPECT_TRUE(MenuGuideShown());
    }

    ASSERT_TRUE(_input.ClickButton("HomeCanvas/QuestButton"));
    RunFrames(2);
    QuestPresenter* quest = Top<QuestPresenter>();
    ASSERT_TRUE(quest);
    EXPECT_TRUE(quest->ModelReplaced()) << "the quest window runs the tutorial's model";
    EXPECT_FALSE(MenuGuideShown());
    // Opening the window hides the guide but leaves the record on row 1; the move waits for the
    // callback given to the window.
    EXPECT_EQ(StepId(), 1);
    FinishAnimations();
    // The window closes without a reward being taken, so the closing itself is what ends the step.
    quest->Hide();
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    EXPECT_EQ(StepId(), 2);
    EXPECT_EQ(SavedStepId(), 2);
    ASSERT_TRUE(MenuGuideShown());
    EXPECT_TRUE(near("ChallengeButton"));

    // The quest button was right one step ago and now opens nothing, since the current row guides
    // to the challenge.
    ASSERT_TRUE(_input.ClickButton("HomeCanvas/QuestButton"));
    RunFrames(2);
    EXPECT_TRUE(Stack().Empty());
    ASSERT_TRUE(_input.ClickButton("HomeCanvas/ChallengeButton"));
    RunFrames(2);
    ChallengePresenter* challenge = Top<ChallengePresenter>();
    ASSERT_TRUE(challenge);
    EXPECT_TRUE(challenge->ModelReplaced());
    EXPECT_FALSE(MenuGuideShown());
    FinishAnimations();
    challenge->Hide();
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    EXPECT_EQ(StepId(), 3);
    EXPECT_TRUE(LocationGuideShown(1));
}

// The gift falls at the last played location and the record moves on 2 s of real time later; without a
// location it moves on at once. Nothing reaches the item store.
TEST_F(TutorialHomeScreenTest, TheGiftFallsAtTheLastPlayedLocationAndTheStepEndsTwoSecondsLater) {
    // Location 0 takes the path that skips the gift, location 1 the path that drops it and waits.
    for (const std::int32_t last : {0, 1}) {
        SCOPED_TRACE("last played location " + std::to_string(last));
        Chain({Step{.id = 1, .next_id = 2, .tutorial_type = T(Type::DropItem), .tutorial_type_value = 401},
               Step{.id = 2, .next_id = 0, .tutorial_type = T(Type::GuideLocation), .tutorial_type_value = 1}});
        Tarka::Network::ApplicationStatus::SetLastPlayedLocation(last);
        std::vector<DroppedItemEvent> drops;
        // Tells the old home from the new one. The first round expects no home yet, and an empty
        // token is not cancelled. The second round waits until the home of the first has been
        // destroyed, so that the subscription below goes to the new model and not to the one on
        // its way out.
        const engine::CancellationToken before = Presenter() ? Presenter()->DestroyCancellationToken()
                                                             : engine::CancellationToken();
        SceneTransitionManager::Instance().TransitionToHome(false);
        ASSERT_TRUE(RunUntil([&] { return before.IsCancellationRequested() == (last == 1) && Tutorial(); }, 600));
        // Subscribed while the change is still running, because a gift announced before the
        // subscription would be missed.
        auto watch = Tutorial()->OnAddDroppedItem().Subscribe([&](const DroppedItemEvent& e) { drops.push_back(e); });
        // Taken before the gift falls and compared at the end, to show that the event alone puts
        // nothing in the store.
        const std::int32_t held = UserManager::Instance().User->ManagedItem->GetCount(5, 2);
        ASSERT_TRUE(RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 600));
        RunFrames(10);
        if (last == 0) {
            EXPECT_EQ(StepId(), 2);
            EXPECT_TRUE(drops.empty());
        } else {
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_TRUE(drops[0].IsSpotReward);
            EXPECT_EQ(drops[0].TargetId, 1);
            EXPECT_EQ(drops[0].ItemList, (std::vector<ItemData>{ItemData(static_cast<ItemType>(5), 2, 1)}));
            EXPECT_EQ(StepId(), 1);
            // With scaled time stopped, a delay that used it would not end and the wait below
            // would run out. The scale goes back to 1 afterwards for the rest of the test.
            GetEngine().GetTime().SetTimeScale(0);
            ASSERT_TRUE(RunUntil([] { return StepId() == 2; }, 600)) << "real time, not scaled";
            GetEngine().GetTime().SetTimeScale(1);
        }
        EXPECT_EQ(SavedStepId(), 2);
        EXPECT_TRUE(LocationGuideShown(1));
        EXPECT_EQ(UserManager::Instance().User->ManagedItem->GetCount(5, 2), held);
        watch.Dispose();
    }
}

// When the home has gone before the gift's call, the call still moves the record on and saves it.
TEST_F(TutorialHomeScreenTest, TheGiftsCallAfterTheHomeHasGoneStillSavesTheNextStep) {
    Chain({Step{.id = 1, .next_id = 2, .tutorial_type = T(Type::DropItem), .tutorial_type_value = 401},
           Step{.id = 2, .next_id = 3, .tutorial_type = T(Type::ReviewTutorial)},
           Step{.id = 3, .next_id = 0, .tutorial_type = T(Type::TutorialFinish)}});
    // A location of 1 makes the gift step wait instead of passing at once, which leaves time to
    // change the scene before the step ends.
    Tarka::Network::ApplicationStatus::SetLastPlayedLocation(1);
    ASSERT_TRUE(LoadHome());
    // The empty scene replaces the home while the gift's task is still waiting, so the task finds
    // no model when it wakes and takes the path that moves the record by itself.
    GetEngine().GetScenes().Register("Elsewhere", [](engine::Scene&) {});
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene("Elsewhere"));
    RunFrames(2);
    ASSERT_FALSE(Presenter());
    ASSERT_TRUE(RunUntil([] { return StepId() == 2; }, 600));
    EXPECT_EQ(SavedStepId(), 2);
    // Row 2 would open the review dialog if it were run, so an empty stack after these frames
    // shows that the record moved without starting the step.
    RunFrames(10);
    EXPECT_TRUE(Stack().Empty()) << "no step runs without its home";
}

// A resident's present comes only at friendship level 0; an unknown step type ends at once.
TEST_F(TutorialHomeScreenTest, TheFriendshipStepGivesOnePresentAtLevelZeroOnly) {
    for (const bool raised : {false, true}) {
        SCOPED_TRACE(raised ? "level above 0" : "level 0");
        CharacterSave& characters = *UserManager::Instance().User->Character;
        // Written anew in each round, so the present given at level 0 does not carry over into the
        // round at level 2.
        characters.GetCharacter(7) = raised ? CharacterSaveData(7, 2, 0) : CharacterSaveData(7, 0, 0);
        // No case in ProcessTutorial matches type 42, so that row is passed straight away and one
        // load runs from row 1 to row 3 without a tap.
        Chain({Step{.id = 1, .next_id = 2, .tutorial_type = T(Type::AddFriendShip), .tutorial_type_value = 7},
               Step{.id = 2, .next_id = 3, .tutorial_type = 42},
               Step{.id = 3, .next_id = 0, .tutorial_type = T(Type::GuideLocation), .tutorial_type_value = 1}});
        ASSERT_TRUE(LoadHome());
        EXPECT_EQ(StepId(), 3);
        EXPECT_EQ(SavedStepId(), 3);
        EXPECT_EQ(characters.GetCharacter(7).PresentCount(), raised ? 0 : 1);
    }
}

// The review word: next keeps the second page; close or the back key close it and the step ends; it
// sends nothing.
TEST_F(TutorialHomeScreenTest, TheReviewWordClosesOnCloseOrBackAndTheStepEnds) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close");
        Chain({Step{.id = 1, .next_id = 2, .tutorial_type = T(Type::ReviewTutorial)},
               Step{.id = 2, .next_id = 0, .tutorial_type = T(Type::GuideLocation), .tutorial_type_value = 1}});
        ASSERT_TRUE(LoadHome());
        // Drops the requests made while the home loaded, so the empty list at the end speaks for
        // the dialog and its step alone.
        Server().ClearRequests();
        TutorialReviewDialog* dialog = Shown<TutorialReviewDialog>();
        ASSERT_TRUE(dialog);
        const auto& parts = dialog->GetParts();
        EXPECT_TRUE(parts.first->ActiveSelf());
        EXPECT_FALSE(parts.second->ActiveSelf());
        ASSERT_TRUE(Tap(*dialog, "Next"));
        // The second tap comes with the second page already showing: it must neither turn back to
        // the first page nor close the dialog.
        ASSERT_TRUE(Tap(*dialog, "Next"));
        EXPECT_FALSE(parts.first->ActiveSelf());
        EXPECT_TRUE(parts.second->ActiveSelf());
        EXPECT_EQ(Top<TutorialReviewDialog>(), dialog);
        EXPECT_EQ(StepId(), 1);
        // Both ways out reach the same closing callback, so the checks after the wait are the same
        // for either.
        if (back)
            PressBack();
        else
            ASSERT_TRUE(Tap(*dialog, "Close"));
        ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
        EXPECT_EQ(StepId(), 2);
        EXPECT_TRUE(LocationGuideShown(1));
        EXPECT_TRUE(Server().Requests().empty());
    }
}

// A next_id that names no row finishes the tutorial: "finish" is reported and the home loads again as a
// normal home.
TEST_F(TutorialHomeScreenTest, ABrokenChainFinishesIntoTheNormalHome) {
    // The tap ends row 1, and following 77 leaves the record finished. ProcessTutorial tests for
    // that before it looks at the row's type, so the home changes instead of the step being run.
    Chain({Step{.id = 1, .next_id = 77, .tutorial_type = T(Type::GuideLocation), .tutorial_type_value = 1}});
    ASSERT_TRUE(LoadHome());
    TapLocation(1);
    ASSERT_TRUE(NormalHomeLoaded());
    EXPECT_TRUE(UserManager::Instance().IsTutorialFinished());
    // The id 77 is not reported, since no such row was ever reached.
    EXPECT_EQ(Progress(), (std::vector<std::string>{"1", "finish"}));
}

}  // namespace
