/*
 * Runs the tutorial on the home screen as a step machine driven by the saved record.
 * ProcessTutorial starts the step of the current row, and the step's end comes back through
 * NextTutorial, which moves the record, saves it and processes the new row. Steps that wait for
 * the player raise a guide or open a window and return; a tap or a closing window re-enters the
 * machine later. Steps that need no player go straight on, so one call can run through several
 * rows.
 */
#include "tutorial/home/TutorialHomeModel.h"

#include <string>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIStack.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/quest/QuestPresenter.h"
#include "town/location/LocationPresenter.h"
#include "tutorial/dialog/TutorialReviewDialog.h"
#include "tutorial/dialog/TutorialScenarioDialog.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Setting::MasterData;

namespace {

UserSave& User() {
    return *UserManager::Instance().User;
}

TutorialSave& Tutorial() {
    return *User().Tutorial;
}

// False without a current row, so a caller may read the row after a true answer.
bool CurrentIs(TutorialType type) {
    const auto& row = Tutorial().CurrentMaster();
    return row && row->tutorial_type == static_cast<std::int32_t>(type);
}

}  // namespace

void TutorialHomeModel::Advance() {
    // Works on the record alone and starts no step, which lets the story's page turns and a gift
    // whose home has gone use it without a model.
    Tutorial().Next();
    (void)User().Save();
}

void TutorialHomeModel::NextTutorial() {
    Advance();
    ProcessTutorial();
}

void TutorialHomeModel::ProcessTutorial() {
    TutorialSave& tutorial = Tutorial();
    // Held by value, so the row outlives a step that moves the record on while still running.
    const std::shared_ptr<const TutorialMaster> row = tutorial.CurrentMaster();
    // A chain that broke off has finished the tutorial on a row of another kind: the home is done with
    // it all the same.
    if (tutorial.IsFinished()) {
        SceneTransitionManager::Instance().TransitionToHome(true);
        return;
    }
    // Without master data there is no step to run; the home stays as it is.
    if (!row) return;
    switch (static_cast<TutorialType>(row->tutorial_type)) {
        case TutorialType::StoryPopup:
            ShowStoryPopup(row);
            return;
        case TutorialType::GuideLocation:
        case TutorialType::GuideNewLocation:
            // The step now waits. OpenLocation ends it when the tapped location's id equals this
            // value.
            _onShowLocationGuide.OnNext(row->tutorial_type_value);
            return;
        case TutorialType::PlaySpot:
            PlaySpot(*row, false);
            return;
        case TutorialType::PlayNewSpot:
            PlaySpot(*row, true);
            return;
        case TutorialType::DropItem:
            DropItem(*row);
            return;
        case TutorialType::GuideQuest:
            _onShowGuide.OnNext(HomeMenuType::Quest);
            return;
        case TutorialType::GuideChallenge:
            _onShowGuide.OnNext(HomeMenuType::Challenge);
            return;
        case TutorialType::ReviewTutorial:
            ShowReview();
            return;
        case TutorialType::AddFriendShip:
            AddFriendShip(*row);
            return;
        case TutorialType::TutorialFinish:
            SceneTransitionManager::Instance().TransitionToHome(true);
            return;
    }
    // Types without a case pass at once. With a friendship row, a row of type 42 and a location
    // guide in a chain, one call runs through the first two and stops at the guide.
    NextTutorial();
}

void TutorialHomeModel::ShowStoryPopup(std::shared_ptr<const TutorialMaster> row) {
    // ProcessTutorial rather than NextTutorial, since the page turns have already moved the
    // record. After three turns from row 1 the closing runs row 4; after a back key on the first
    // page the record still stands on 1, and that page opens again.
    TutorialScenarioDialog::ClosedCallback onClosed = WhileAlive([this](UIDialogResult) { ProcessTutorial(); });
    GlobalCanvas::UIStack().Open<TutorialScenarioDialog>(
        GlobalCanvas::Prefabs().TutorialScenarioDialog, std::move(onClosed),
        [this, row = std::move(row)](TutorialScenarioDialog& dialog) {
            // For the dialog's life: each page turn moves the record on and gives the dialog the new row.
            SubscribeCell(dialog, dialog.OnNext(), [](TutorialScenarioDialog* turned) {
                // NextTutorial here would process the new row and open a second story dialog over
                // this one.
                Advance();
                turned->SetMaster(Tutorial().CurrentMaster());
            });
            dialog.SetMaster(std::move(row));
            dialog.Show();
        });
}

void TutorialHomeModel::OpenLocation(std::int32_t locationId) {
    if (!CurrentIs(TutorialType::GuideLocation) && !CurrentIs(TutorialType::GuideNewLocation)) return;
    if (Tutorial().CurrentMaster()->tutorial_type_value != locationId) return;
    // Hidden before the next step runs: that step may raise a guide of its own, which a later hide
    // would take away.
    _onHideGuide.OnNext();
    NextTutorial();
}

// The window receives the step's end as a callback, so the record stays on the guide's row while
// the window is open. An app restarted in between shows the same guide again.
void TutorialHomeModel::OpenMenu(HomeMenuType type) {
    const auto& row = Tutorial().CurrentMaster();
    auto next = WhileAlive([this] { NextTutorial(); });
    if (type == HomeMenuType::Challenge && CurrentIs(TutorialType::GuideChallenge)) {
        GlobalCanvas::UIStack().Open<ChallengePresenter>(
            GlobalCanvas::Prefabs().ChallengeWindow,
            [this, next = std::move(next)](ChallengePresenter& window) mutable {
                _onHideGuide.OnNext();
                window.ShowTutorial(std::move(next));
            });
    } else if (type == HomeMenuType::Quest && CurrentIs(TutorialType::GuideQuest)) {
        _onHideGuide.OnNext();
        const std::int32_t questId = row->tutorial_type_value;
        GlobalCanvas::UIStack().Open<QuestPresenter>(
            GlobalCanvas::Prefabs().QuestWindow, [questId, next = std::move(next)](QuestPresenter& window) mutable {
                window.ShowTutorial(questId, std::move(next));
            });
    }
}

void TutorialHomeModel::PlaySpot(const TutorialMaster& row, bool isNewSpot) {
    const auto& spots = MasterData::Instance().Master().Spot;
    // A table that is not there and an id the table lacks both give null, so one test covers them.
    const auto spot = spots ? spots->ByID(row.tutorial_type_value) : nullptr;
    if (!spot) {
        // Nothing could be played: the player would be held on this step for good.
        engine::Log::Warning("tutorial: step " + std::to_string(row.id) + " names spot " +
                           std::to_string(row.tutorial_type_value) + ", which the spot table lacks");
        return;
    }
    // Copied out so that the window's setup depends on neither the row reference nor the local
    // spot pointer.
    const std::int32_t locationId = spot->location_id;
    const std::int32_t spotId = spot->id;
    const std::int32_t rule = row.extra_value;
    GlobalCanvas::UIStack().Open<LocationPresenter>(
        GlobalCanvas::Prefabs().LocationWindow, [locationId, spotId, rule, isNewSpot](LocationPresenter& window) {
            window.ShowTutorial(locationId, spotId, rule, isNewSpot);
        });
}

void TutorialHomeModel::DropItem(const TutorialMaster& row) {
    const std::int32_t location = Tarka::Network::ApplicationStatus::LastPlayedLocation();
    // Below 1 there is no location for the gift to fall at, so the step passes without an event or
    // a wait.
    if (location < 1) {
        NextTutorial();
        return;
    }
    const auto& items = MasterData::Instance().Master().Item;
    DroppedItemEvent event;
    event.IsSpotReward = true;
    event.TargetId = location;
    event.ItemList.push_back(Nimbel::ExtensionMethod::ToItemData(
        items ? items->ByID(row.tutorial_type_value) : nullptr, 1));
    _onAddDroppedItem.OnNext(event);
    // The task is not awaited and gets a weak pointer, so the wait does not keep the model alive
    // once its home has gone.
    AfterDrop(weak_from_this()).Forget();
}

engine::Task<void> TutorialHomeModel::AfterDrop(std::weak_ptr<TutorialHomeModel> model) {
    co_await engine::DelayRealtime(DropItemSeconds);
    // Locked after the wait, because the home may go during it. The lock also holds the model
    // until the next step has been started.
    if (const std::shared_ptr<TutorialHomeModel> alive = model.lock())
        alive->NextTutorial();
    else
        Advance();
}

void TutorialHomeModel::ShowReview() {
    // NextTutorial here, unlike the story's closing, because nothing in the review dialog's
    // opening moves the record.
    TutorialReviewDialog::ClosedCallback onClosed = WhileAlive([this](UIDialogResult) { NextTutorial(); });
    GlobalCanvas::UIStack().Open<TutorialReviewDialog>(GlobalCanvas::Prefabs().TutorialReviewDialog,
                                                       std::move(onClosed));
}

void TutorialHomeModel::AddFriendShip(const TutorialMaster& row) {
    CharacterSave& characters = *User().Character;
    // A character already above level 0 gets no present, but the step ends either way.
    if (characters.GetFriendshipLevel(row.tutorial_type_value) == 0)
        characters.GetCharacter(row.tutorial_type_value).AddPresent(1);
    NextTutorial();
}
