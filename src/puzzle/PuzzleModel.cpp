/*
 * Runs one puzzle game as a state machine. Init builds the clock, the loot boxes, the result and
 * the targets from master rows and bundles, and has to succeed before play. StartGame charges the
 * entry cost; from then on the per-frame update moves the clock, hints, suggestion and lantern,
 * while touches and boosters change targets and stock between frames. What happens goes out
 * through the event channel, and dialog answers come back as callbacks that check the state again
 * before acting. A clear writes its rewards to the user's save before the closing wait; the result
 * dialog opens after it.
 */
#include "puzzle/PuzzleModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/stack/UIDialogResult.h"
#include "app/time/DateUtil.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "masterdata/MasterData.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "playerdata/progression/DailySpotSave.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/social/ProfileSave.h"
#include "puzzle/PuzzleServices.h"

namespace {

using Tarka::Setting::MasterData;

// Dereferenced without a check, so a user must be loaded before a method that calls this runs.
UserSave& User() {
    return *UserManager::Instance().User;
}

const DataTableProperty& Tables() {
    return MasterData::Instance().Master();
}

// A null table gives a null row, so callers need only one test.
template <class T>
std::shared_ptr<const T> RowById(const std::shared_ptr<const Tarka::Setting::Datatable<T>>& table,
                                 std::int32_t id) {
    return table ? table->ByID(id) : nullptr;
}

constexpr const char* ModeTitleKey = "ui_puzzle_tutorial_silhouette_title";
constexpr const char* ModePageKey = "ui_puzzle_tutorial_silhouette_1";

}  // namespace

PuzzleModel::PuzzleModel() = default;

PuzzleModel::~PuzzleModel() = default;

void PuzzleModel::Init() {
    const std::int32_t targetCount = PuzzleParameter.PuzzleTargetCount;
    const std::int32_t limitTime = PuzzleParameter.PuzzleLimitTime;
    const std::int32_t stageId = PuzzleParameter.Id;
    const auto& master = Tables();
    // Looked up before anything else is built, because the drop tables, the treasure rate and the
    // entry cost are read from this row.
    _stageMaster = RowById(master.SpotStage, stageId);
    if (!_stageMaster || !RowById(master.Spot, _stageMaster->spot_id)) {
        engine::Log::Error("PuzzleModel: stage " + std::to_string(stageId) +
                           " or its spot has no master row");
        // Returning here skips the move to NotStart, the state that StartGame asks for. A stage
        // whose spot is missing is dropped too, so StageMaster() gives null in both cases.
        _stageMaster = nullptr;
        return;
    }
    _puzzleTimer = PuzzleTimer();
    _state = PuzzleGameState::NotStart;
    _puzzleTimer.Init(limitTime);

    // The entries carry row ids, not item ids: TouchScreen looks the drawn ids up in SpotDropGroup
    // again to get the item and its count.
    Nimbel::LootBox::Table drops;
    for (const auto& row : MasterData::GetSpotStageDropGroup(*_stageMaster))
        drops.push_back({row->id, row->drop_percent});
    _dropItemBox.emplace(std::move(drops), Nimbel::LootBox::TableType::IndividualPercent,
                         Nimbel::LootBox::StockType::Limited);

    UserSave& user = User();
    // Made before play can change the profile and the character; GetClearReward later compares its
    // LevelBefore with the level after the clear.
    _result = std::make_shared<PuzzleResult>(stageId, *user.Profile, *user.Character);
    _result->SetSpotProgress(*user.Spot);

    // A box with a single entry that only answers whether a treasure drops; which one is left to
    // the weighted box below. The rate is in thousandths, so 50 means 5 %.
    _dropTreasureLootBox.emplace(Nimbel::LootBox::Table{{1, _stageMaster->treasure_drop_rate}},
                                 Nimbel::LootBox::TableType::IndividualPermill,
                                 Nimbel::LootBox::StockType::Limited);
    Nimbel::LootBox::Table treasures;
    for (const auto& row : MasterData::GetSpotTreasureGroup(*_stageMaster))
        treasures.push_back({row->id, row->weight});
    _treasureLootBox.emplace(std::move(treasures), Nimbel::LootBox::TableType::Weight,
                             Nimbel::LootBox::StockType::Unlimited);

    _puzzleAssetBundle.LoadAssetBundle(PuzzleParameter.BackGroundId, PuzzleParameter.LevelId, false);
    // Needs the bundle loaded just above, since the candidates for the targets come from it.
    _targetModel.Init(_puzzleAssetBundle.GetPuzzleTargetList(), targetCount, true, PuzzleParameter.ModeType);

    // Sent before the first booster and clock events: those are not replayed, so a listener that
    // binds its view on this signal still receives them.
    _onInit.OnNext(this);
    _onInit.OnCompleted();

    // Nothing is active yet, so the boosters are reported as enabled with no time left, without
    // asking EnableUseBoosterItem.
    for (BoosterType type : {BoosterType::Hint, BoosterType::ExtendTime, BoosterType::Lantern})
        SendBoosterUpdate(type, user.GetBoosterCount(type), true, 0);
    _eventProperty.UpdateTime(_puzzleTimer.RemainingSec());
}

void PuzzleModel::StartGame() {
    // Lets the game start only once, so the entry cost below is not charged a second time.
    if (_state != PuzzleGameState::NotStart) return;
    _state = PuzzleGameState::Playing;
    // A stage without a required item has no row here and costs nothing. Otherwise the cost is
    // saved at once and stays paid if the game is broken off.
    if (const auto item = RowById(Tables().Item, _stageMaster->required_item_id)) {
        UserSave& user = User();
        user.ConsumeItem(item->item_type, item->item_number, _stageMaster->required_count);
        user.Save();
    }
    if (PuzzleParameter.PuzzleModeTutorial) {
        puzzle::IPuzzleDialogs* dialogs = puzzle::PuzzleServices::Dialogs.Get();
        if (!dialogs) return;
        // The clock stands still while the introduction is open. The state is set before the
        // dialog opens, because the callback resumes play only from Pause. Without a dialog
        // service the game simply plays on.
        _state = PuzzleGameState::Pause;
        dialogs->OpenModeIntroduction(ModeTitleKey, {ModePageKey}, WhileAlive([this](UIDialogResult) {
                                          if (_state == PuzzleGameState::Pause)
                                              _state = PuzzleGameState::Playing;
                                      }));
    }
}

// Takes the engine's frame time; the overload does the work with whatever time step it is given.
void PuzzleModel::UpdateModel() {
    UpdateModel(engine::Engine::Instance().GetTime().DeltaTime());
}

void PuzzleModel::UpdateModel(float deltaTime) {
    switch (_state) {
        case PuzzleGameState::Playing:
            UpdateTime(deltaTime);
            // A last find on the frame the clock runs out wins.
            if (_targetModel.IsFoundAllTarget()) {
                // The rewards are given and saved before the closing wait, so they do not depend
                // on the wait being played out. Leaving Playing right after keeps them from being
                // given again on the next frame.
                GetClearReward();
                _state = PuzzleGameState::WinWaitUntilEndAnimation;
                _puzzleTimer.SetWaitTime(WinWaitSeconds);
                return;
            }
            if (_puzzleTimer.RemainingSec() <= 0) TimeOut();
            break;
        case PuzzleGameState::WinWaitUntilEndAnimation:
            // A NaN or infinite step is skipped, since it would spoil the remaining wait.
            if (std::isfinite(deltaTime)) _puzzleTimer.UpdateWait(deltaTime);
            if (!_puzzleTimer.IsWaiting()) {
                // Set before Win(), and not left again by this switch, so the result is shown
                // once.
                _state = PuzzleGameState::Win;
                Win();
            }
            break;
        default:
            break;
    }
}

// Everything timed takes the same whole-millisecond step. The clock event goes out last and on
// each frame of play, even when the second has not changed.
void PuzzleModel::UpdateTime(float deltaTime) {
    _puzzleTimer.UpdateTime(deltaTime);
    const std::int32_t milliSec = PuzzleTimer::ToWholeMilliSec(deltaTime);
    UpdateHint(milliSec);
    UpdateSuggestion(milliSec);
    UpdateLantern(milliSec);
    _eventProperty.UpdateTime(_puzzleTimer.RemainingSec());
}

void PuzzleModel::TimeOut() {
    // Set before the dialog opens, because its callback ignores an answer in any other state.
    _state = PuzzleGameState::Lose;
    puzzle::IPuzzleDialogs* dialogs = puzzle::PuzzleServices::Dialogs.Get();
    if (dialogs)
        dialogs->OpenTimeUpDialog(_result->DroppedItems(), User().GetBoosterCount(BoosterType::ExtendTime),
                                  CheckPuzzleContinuousClear(), WhileAlive([this](UIDialogResult answer) {
                                      if (_state != PuzzleGameState::Lose) return;
                                      if (answer == UIDialogResult::Ok) {
                                          // The state goes back first because UseBooster returns
                                          // at once outside Playing.
                                          _state = PuzzleGameState::Playing;
                                          UseBooster(BoosterType::ExtendTime);
                                          _eventProperty.Restart();
                                      } else {
                                          GiveUp();
                                      }
                                  }));
    _eventProperty.TimeUp();
    // With no dialog there is nobody to answer, so the game ends here instead of staying in Lose.
    if (!dialogs) GiveUp();
}

// The rewards are already in the save at this point; this only reports the clear and hands the
// filled result to the dialog.
void PuzzleModel::Win() {
    SendEvent(true);
    _eventProperty.Win();
    if (auto* dialogs = puzzle::PuzzleServices::Dialogs.Get()) dialogs->OpenResult(_result);
}

void PuzzleModel::Pause() {
    if (_state != PuzzleGameState::Playing) return;
    puzzle::IPuzzleDialogs* dialogs = puzzle::PuzzleServices::Dialogs.Get();
    // Checked before the state changes: without a pause window nothing could take the game out of
    // Pause again.
    if (!dialogs) return;
    _state = PuzzleGameState::Pause;
    dialogs->OpenPauseWindow(WhileAlive([this](bool restart) {
        if (_state != PuzzleGameState::Pause) return;
        if (restart) {
            _state = PuzzleGameState::Playing;
            // UseBooster opens the shop over this same pause, so the stock may have changed and is
            // read again.
            SendBoosterUpdate(BoosterType::Hint);
            SendBoosterUpdate(BoosterType::ExtendTime);
            _eventProperty.Pause(false);
            return;
        }
        // The pause window stays open underneath. In the give-up dialog it is Cancel that confirms
        // giving up, not Ok.
        if (auto* giveUp = puzzle::PuzzleServices::Dialogs.Get())
            giveUp->OpenGiveUpDialog(
                _result->DroppedItems(), CheckPuzzleContinuousClear(),
                WhileAlive([this](UIDialogResult answer) {
                    // Anything but the confirmation leaves the pause window on top.
                    if (answer == UIDialogResult::Cancel && _state == PuzzleGameState::Pause) GiveUp();
                }));
    }));
    _eventProperty.Pause(true);
}

// Finds made so far bring nothing into the save: the drops are credited in GetClearReward, which
// this path does not call. The save is written before the scene changes.
void PuzzleModel::GiveUp() {
    SendEvent(false);
    UserManager::Instance().UpdateAchievement(AchievementType::PuzzleRetire, 0, 0);
    User().Save();
    if (auto* scenes = puzzle::PuzzleServices::Scenes.Get()) scenes->TransitionToHome();
}

// The use counters are raised in UseBooster. A clock pushed below zero by late penalties, say to
// -3, is reported as 0.
void PuzzleModel::SendEvent(bool cleared) {
    // Misses still cost time once the clock has stopped (the closing wait, the time-up), unfloored.
    if (auto* stagePlay = puzzle::PuzzleServices::StagePlay.Get())
        stagePlay->StagePlayEvent(_stageMaster->spot_id, PuzzleParameter.Id, PuzzleParameter.LevelId, cleared,
                                  _timeUsedCount, _loupeUsedCount, _lanternUsedCount,
                                  std::max(_puzzleTimer.RemainingSec(), 0));
}

// Accepted in every state but UnInitialized. The hit items are tried in the order given and the
// first one that is a current subject counts, so a tap on overlapping items finds at most one. A
// tap that finds none is a miss.
void PuzzleModel::TouchScreen(const PuzzleTouchData& touchData) {
    if (_state == PuzzleGameState::UnInitialized) return;
    std::int32_t hit = 0;
    std::int32_t index = -1;
    for (std::int32_t id : touchData.HitItems) {
        if (_targetModel.IsCurrentSubject(id)) {
            hit = id;
            index = _targetModel.GetSubjectIndex(id);
            break;
        }
    }
    if (index >= 0) {
        // Refills the slot and returns the new item's id, so the slot index has to be taken before
        // this call.
        const std::int32_t newId = _targetModel.FoundTarget(index);
        PuzzleFoundEvent found;
        const auto& master = Tables();
        // One find can drop several items. An id whose row is missing still adds ItemData::Empty
        // to both the result and the event.
        for (std::int32_t rowId : CheckDrop()) {
            const auto row = RowById(master.SpotDropGroup, rowId);
            const ItemData item = row ? Nimbel::ExtensionMethod::ToItemData(
                                            RowById(master.Item, row->drop_item_id), row->drop_count)
                                      : ItemData::Empty;
            _result->AddDroppedItem(item);
            found.DroppedItems.push_back(item);
        }
        const ItemData treasure = CheckTreasureDrop();
        if (!treasure.IsEmpty()) _result->AddDroppedTreasure(treasure);
        // Only marks the hint as finished; the next UpdateHint sends FinishHint and removes it.
        const auto hint = std::ranges::find(_activeHints, hit, &PuzzleActiveHint::Id);
        if (hint != _activeHints.end()) hint->Finish();
        found.FoundItemId = hit;
        found.NewItemId = newId;
        found.SubjectIndex = index;
        found.Suggestion = IsAvailableSuggestion(newId);
        found.Progress = _targetModel.GetProgress();
        found.isTreasureDropped = !treasure.IsEmpty();
        _eventProperty.FoundItem(found);
        return;
    }
    // A miss that the timer does not count as a mistake is still reported, with a penalty of 0, so
    // the view can react to the tap.
    if (!_missTapTimer.CheckMistake(_puzzleTimer.ElapsedTimeSinceGameStart())) {
        _eventProperty.MissTap(0);
        return;
    }
    const std::int32_t penalty = _missTapTimer.PenaltyTime();
    _puzzleTimer.PenaltyTime(penalty);
    // The clock is charged in milliseconds, while the event carries whole seconds cut downwards:
    // 2500 ms is sent as 2.
    _eventProperty.MissTap(static_cast<std::int32_t>(PuzzleTimer::ToSec * static_cast<float>(penalty)));
}

std::vector<std::int32_t> PuzzleModel::CheckDrop() {
    return _dropItemBox ? _dropItemBox->Draw() : std::vector<std::int32_t>{};
}

// Draws twice: first whether a treasure drops at all, then which one. A failure at either draw, or
// a missing row, gives the empty item, which TouchScreen takes as no treasure.
ItemData PuzzleModel::CheckTreasureDrop() {
    if (!_dropTreasureLootBox || !_treasureLootBox || _dropTreasureLootBox->Draw().empty())
        return ItemData::Empty;
    const auto picked = _treasureLootBox->Draw();
    if (picked.empty()) return ItemData::Empty;
    const auto& master = Tables();
    const auto row = RowById(master.SpotTreasureGroup, picked.front());
    if (!row) return ItemData::Empty;
    return Nimbel::ExtensionMethod::ToItemData(RowById(master.Item, row->item_id), row->count);
}

// The checks come in order: state, stock, then whether the booster can work now. A booster is
// consumed only when all of them pass, so a refused one costs nothing.
void PuzzleModel::UseBooster(BoosterType type) {
    if (_state != PuzzleGameState::Playing) return;
    UserSave& user = User();
    if (user.GetItemCount(ItemType::Booster, static_cast<std::int32_t>(type)) <= 0) {
        // Paused first so that the clock does not run behind the shop. The tap itself uses
        // nothing; the player has to use the booster again after buying.
        Pause();
        if (auto* shop = puzzle::PuzzleServices::Shop.Get())
            shop->OpenShopFromPuzzle(ShopType::Booster, nullptr);
        return;
    }
    if (!EnableUseBoosterItem(type)) return;
    // Between the last find and the next frame there is nothing left to point at.
    if (type == BoosterType::Hint &&
        std::ranges::all_of(SubjectList(), [](std::int32_t id) { return id == 0; }))
        return;
    switch (type) {
        case BoosterType::Lantern:
            ++_lanternUsedCount;
            UseLantern();
            break;
        case BoosterType::ExtendTime:
            ++_timeUsedCount;
            UseExtendTime();
            break;
        case BoosterType::Hint:
            ++_loupeUsedCount;
            UseHint();
            break;
    }
    // Taken after the effect has started and before SendBoosterUpdate, which reads the stock
    // again: with 3 hints in stock, the HUD is told 2.
    user.ConsumeItem(ItemType::Booster, static_cast<std::int32_t>(type), 1);
    UserManager::Instance().UpdateAchievement(AchievementType::BoosterUse, static_cast<std::int32_t>(type),
                                              1);
    user.Save();
    SendBoosterUpdate(type);
}

// A lantern or a hint cannot be used while one is still running. Extra time has no running state,
// so it can be used repeatedly.
bool PuzzleModel::EnableUseBoosterItem(BoosterType type) const {
    switch (type) {
        case BoosterType::Lantern:
            return _remainLanternMilliSec <= 0;
        case BoosterType::Hint:
            return _activeHints.empty();
        default:
            return true;
    }
}

// UseBooster has already made sure that a subject is left to point at. The hint starts without a
// delay, and an id that is already in the list is not added a second time.
void PuzzleModel::UseHint() {
    const std::int32_t milliSec = MasterData::Instance().Setting()->booster_hint_ms;
    const std::int32_t target = _targetModel.GetRandomSubject();
    if (std::ranges::find(_activeHints, target, &PuzzleActiveHint::Id) == _activeHints.end())
        _activeHints.emplace_back(target, _targetModel.GetSubjectIndex(target), milliSec, 0);
    _eventProperty.StartHint(target);
}

void PuzzleModel::UseExtendTime() {
    const std::int32_t seconds = MasterData::Instance().Setting()->booster_extend_sec;
    _puzzleTimer.AddTime(seconds);
    _eventProperty.ExtendTime(seconds);
}

void PuzzleModel::UseLantern() {
    // Multiplied in 64 bits and then clamped: 3,000,000 s are 3,000,000,000 ms, which is above the
    // 32-bit limit of 2,147,483,647.
    const std::int64_t milliSec =
        std::int64_t{MasterData::Instance().Setting()->booster_lantern_sec} * PuzzleTimer::ToMilliSec;
    _remainLanternMilliSec = static_cast<std::int32_t>(std::clamp<std::int64_t>(milliSec, 0, INT32_MAX));
    _eventProperty.ActivateLantern(true);
}

// Finished hints are announced inside the loop and erased after it, so the list does not change
// while it is being walked.
void PuzzleModel::UpdateHint(std::int32_t deltaTimeMilliSec) {
    bool anyFinished = false;
    for (auto& hint : _activeHints) {
        hint.Update(deltaTimeMilliSec);
        if (hint.IsFinished()) {
            anyFinished = true;
            _eventProperty.FinishHint(hint.Id());
        }
    }
    if (!anyFinished) return;
    std::erase_if(_activeHints, [](const PuzzleActiveHint& hint) { return hint.IsFinished(); });
    // Sent only after the erase, since the hint booster counts as usable again once the list is
    // empty.
    if (_activeHints.empty()) SendBoosterUpdate(BoosterType::Hint);
}

void PuzzleModel::UpdateLantern(std::int32_t deltaTimeMilliSec) {
    if (_remainLanternMilliSec <= 0) return;
    _remainLanternMilliSec -= deltaTimeMilliSec;
    // Sent on each frame while the lantern burns, and before the reset below. With 10 ms left and
    // a 16 ms step the rest is -6 ms, which is reported as 0 seconds and as usable again.
    SendBoosterUpdate(BoosterType::Lantern);
    if (_remainLanternMilliSec <= 0) {
        _remainLanternMilliSec = 0;
        _eventProperty.ActivateLantern(false);
    }
}

// Calls outside play, with an index outside the slots, or for an item that is not on offer are
// ignored.
void PuzzleModel::UseSuggestion(std::int32_t index) {
    if (_state != PuzzleGameState::Playing) return;
    if (index < 0 || index >= static_cast<std::int32_t>(SubjectList().size())) return;
    const std::int32_t id = SubjectList()[static_cast<size_t>(index)];
    if (!IsAvailableSuggestion(id)) return;
    _activeSuggestion.emplace(id, index, SuggestionTime, SuggestionDelay);
    _eventProperty.StartSuggest(*_activeSuggestion);
    // Puts the view's progress at zero for the delay, during which UpdateSuggestion sends none.
    _eventProperty.UpdateSuggest(0);
    // Using one suggestion withdraws all the others: until the list is filled again, finds report
    // no suggestion for their new item.
    _availableSuggestions.clear();
}

bool PuzzleModel::IsAvailableSuggestion(std::int32_t itemId) const {
    return std::ranges::find(_availableSuggestions, itemId) != _availableSuggestions.end();
}

void PuzzleModel::UpdateSuggestion(std::int32_t deltaTimeMilliSec) {
    if (!_activeSuggestion) return;
    _activeSuggestion->Update(deltaTimeMilliSec);
    // Progress is the share of SuggestionTime that has passed, so half of it gives 0.5. Both sides
    // are cast because an integer division would stay at 0 until the end.
    if (!_activeSuggestion->IsDelayTime())
        _eventProperty.UpdateSuggest(static_cast<float>(_activeSuggestion->ElapsedTime()) /
                                     static_cast<float>(SuggestionTime));
    if (_activeSuggestion->IsFinished()) {
        // The id is read from the suggestion, so the event has to go out before the reset.
        _eventProperty.FinishSuggest(_activeSuggestion->Id());
        _activeSuggestion.reset();
    }
}

// Whole seconds, cut downwards: 1999 ms left shows as 1. With several hints the longest one
// counts, since the booster stays blocked until the last has ended.
std::int32_t PuzzleModel::GetRemainBoosterTime(BoosterType type) const {
    switch (type) {
        case BoosterType::Lantern:
            return RemainingLanternSec();
        case BoosterType::Hint: {
            std::int32_t longest = 0;
            for (const auto& hint : _activeHints) longest = std::max(longest, hint.RemainingTime());
            return static_cast<std::int32_t>(PuzzleTimer::ToSec * static_cast<float>(longest));
        }
        default:
            return 0;
    }
}

std::int32_t PuzzleModel::RemainingLanternSec() const {
    return static_cast<std::int32_t>(PuzzleTimer::ToSec * static_cast<float>(_remainLanternMilliSec));
}

void PuzzleModel::SendBoosterUpdate(BoosterType type, std::int32_t count, bool enable, std::int32_t time) {
    _eventProperty.UpdateBooster(BoosterInfo{.Type = type, .Count = count, .Enable = enable, .Time = time});
}

// Reads the stock, the usability and the time left at the moment of the call, so callers change
// those first and send afterwards.
void PuzzleModel::SendBoosterUpdate(BoosterType type) {
    SendBoosterUpdate(type, User().GetBoosterCount(type), EnableUseBoosterItem(type),
                      GetRemainBoosterTime(type));
}

// Gives the id of a consecutive-clear challenge that is far enough along to warn about before
// giving up, or 0 for none. Only the first available challenge of that type is looked at; if its
// progress is below the limit, later ones are not tried.
std::int32_t PuzzleModel::CheckPuzzleContinuousClear() const {
    UserSave& user = User();
    for (const auto& challenge : user.Challenge->GetAvailableChallenges()) {
        if (!challenge ||
            challenge->challenge_type != static_cast<std::int32_t>(ChallengeType::PuzzleContinuousClear))
            continue;
        const std::int32_t progress =
            ChallengeSave::GetProgress(*challenge, *user.Achievement, *user.Quest, user.Profile->Level);
        return progress >= ContinuousClearWarning ? challenge->id : 0;
    }
    return 0;
}

// Runs once per clear, from UpdateModel. The order matters: the spot, the level and the drops are
// settled before the mode draw and the achievements that read them, then everything is saved, and
// the result takes its closing values last.
void PuzzleModel::GetClearReward() {
    UserSave& user = User();
    const auto& master = Tables();
    PuzzleResult& result = *_result;
    const std::int32_t spotId = result.SpotId;
    // Looks for the same spot's stage one level up; next stays null when the cleared stage is the
    // spot's last.
    const std::int32_t nextLevel = _stageMaster->level + 1;
    std::shared_ptr<const SpotStageMaster> next;
    if (master.SpotStage)
        for (const auto& row : master.SpotStage->Array())
            if (row->spot_id == spotId && row->level == nextLevel) {
                next = row;
                break;
            }

    result.ClearedAt = Nimbel::DateUtil::UnixTimeNow();

    SpotSave& spots = *user.Spot;
    if (spots.HasSpot(spotId)) {
        // Counted before the progress is read, so this clear is included. If stage level 3 is
        // cleared at spot level 3 and the next stage needs 5 plays, the fifth play raises the spot
        // to 4. Replaying stage 2 gives a next level of 3, which is not above 3, so nothing moves.
        spots.AddPlayCount(spotId);
        // A replay of a lower stage counts as a play but never takes the spot back to that stage's level,
        // nor starts its count again.
        const SpotSave::Progress progress = spots.GetProgress(spotId);
        if (next && nextLevel > progress.Level && progress.PlayCount >= next->required_play_count)
            spots.SetSpotLevel(spotId, nextLevel);
    }

    ProfileSave& profile = *user.Profile;
    // Added before the hearts, because the level it leads to decides how many levels are paid
    // below.
    profile.AddXp(result.Xp);

    std::int64_t hearts = 0;
    // Each level gained pays its own hearts: going from 4 to 6 adds the rows of 5 and 6. Without a
    // level-up the loop does not run and nothing is recovered.
    for (std::int32_t level = result.LevelBefore + 1; level <= profile.Level; ++level)
        if (const auto row = MasterData::GetPlayerLevelMaster(level)) hearts += row->max_heart;
    if (hearts >= 1)
        user.Heart->Recover(static_cast<std::int32_t>(std::min<std::int64_t>(hearts, INT32_MAX)), true);

    // Presents are counted by entry and handed over in one call below, while rubies and other
    // items are booked one by one. Other entries with a count below 1 are skipped.
    std::int32_t presents = 0;
    for (const ItemData& entry : result.DroppedItems()) {
        if (entry.Type == ItemType::Ruby) {
            user.DroppedRuby->AddDrop(entry.Count, _stageMaster->drop_group_id, result.ClearedAt);
        } else if (entry.Type == ItemType::Present) {
            ++presents;
        } else if (entry.Count >= 1) {
            user.DroppedItem->AddItem(entry);
        }
    }

    CharacterSaveData& resident = user.Character->GetCharacter(result.TargetCharacter.CharacterId());
    // Rewards are looked up only when AddPresent returns true, and for the friendship level the
    // character has after it.
    if (resident.AddPresent(presents)) {
        for (const auto& reward :
             MasterData::GetCharacterRewardMasterList(resident.CharacterId(), resident.FriendshipLevel())) {
            // Other kinds of reward are neither paid nor marked as received here.
            if (reward->reward_type != static_cast<std::int32_t>(CharacterRewardType::Item)) continue;
            if (const auto item = RowById(master.Item, reward->reward_item_id))
                user.AddItem(*item, reward->reward_count);
            user.Achievement->ReceivedCharacterReward.IncrementCount(reward->id);
        }
    }

    // Read again after the possible level-up, so a mode that opens at the new level can already be
    // drawn.
    const std::int32_t spotLevel = spots.GetProgress(spotId).Level;
    Nimbel::LootBox::Table modes;
    if (master.PuzzleMode)
        for (const auto& row : master.PuzzleMode->Array())
            if (row->lower_spot_level <= spotLevel) modes.push_back({row->stage_type, row->mode_weight});
    const auto drawn = Nimbel::LootBox(std::move(modes), Nimbel::LootBox::TableType::Weight,
                                       Nimbel::LootBox::StockType::Unlimited)
                           .Draw();
    // Word is the fallback when no mode is open at this level or the draw gives nothing.
    user.PuzzleMode->SetPuzzleMode(
        spotId, drawn.empty() ? PuzzleModeType::Word : static_cast<PuzzleModeType>(drawn.front()));

    UserManager::Instance().UpdateDailyContents();
    UserManager& achievements = UserManager::Instance();
    achievements.UpdateAchievement(AchievementType::PuzzleClear, spotId, profile.Level);
    achievements.UpdateAchievement(AchievementType::ClearTime, _puzzleTimer.RemainingSec(), 0);
    achievements.UpdateAchievement(AchievementType::GetPlayerExp, result.Xp, profile.Level);

    AchievementSave& achievement = *user.Achievement;
    // Raised only from 0, so an item found in many games stays at 1 through this loop.
    for (std::int32_t id : _targetModel.FoundTargetList())
        if (achievement.FoundPuzzleItem.GetCount(id) <= 0) achievement.FoundPuzzleItem.IncrementCount(id);

    user.DailySpot->SpotClear(spotId);
    // The game goes on to its result either way; what the device kept is the previous save.
    if (const Nimbel::SaveStatus saved = user.Save(); !saved)
        engine::Log::Error("PuzzleModel: the clear of stage " + std::to_string(_stageMaster->id) +
                           " is not saved: " + saved.detail);

    // Taken after all the rewards above. The character is cloned so that later changes to the save
    // do not alter what the result shows.
    result.LevelAfter = profile.Level;
    result.SpotLevelAfter = spots.GetProgress(spotId).Level;
    result.CharacterAfter = user.Character->GetCharacter(result.TargetCharacter.CharacterId()).Clone();
}
