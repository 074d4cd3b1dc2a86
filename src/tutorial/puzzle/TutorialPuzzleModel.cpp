/*
 * Runs one tutorial stage from setup to result. Init builds the targets, clock, drop box and
 * result; InitRule then picks the rule and copies its booster stock; StartGame opens play, and
 * UpdateModel advances it frame by frame. Taps, boosters and pausing ask the current rule first
 * and report outcomes through the event property, to which the view listens. The state field
 * decides what each entry point may do: play leads through a short wait to Win, or to Lose, from
 * which an extend-time answer returns to play.
 */
#include "tutorial/puzzle/TutorialPuzzleModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/stack/UIDialogResult.h"
#include "app/time/DateUtil.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "puzzle/PuzzleServices.h"
#include "tutorial/puzzle/TutorialPuzzleRule1.h"

namespace {

using Tarka::Setting::MasterData;

template <class T>
std::shared_ptr<const T> RowById(const std::shared_ptr<const Tarka::Setting::Datatable<T>>& table,
                                 std::int32_t id) {
    return table ? table->ByID(id) : nullptr;
}

}  // namespace

TutorialPuzzleModel::TutorialPuzzleModel() = default;

// The scene's rule may outlive this model, and its subscription captures this, so it is disposed
// here. The flag is cleared by hand because a callback still running holds a lock on it, which
// would keep it readable as true.
TutorialPuzzleModel::~TutorialPuzzleModel() {
    *_alive = false;
    _ruleSubscription.Dispose();
}

// Wraps a window's answer so that it is dropped once the model has gone. The wrapper holds the
// flag weakly, so an open window keeps neither the flag nor the model alive, and f may capture
// this.
template <class F>
auto TutorialPuzzleModel::WhileAlive(F f) {
    return [alive = std::weak_ptr<bool>(_alive), f = std::move(f)](auto&&... args) {
        if (auto held = alive.lock(); held && *held) f(std::forward<decltype(args)>(args)...);
    };
}

// The plain rule wins when there is one, so InitRule has to clear it before a scene rule can take
// effect.
TutorialPuzzleRule* TutorialPuzzleModel::Rule() const {
    return _plainRule ? _plainRule.get() : _sceneRule.Get();
}

void TutorialPuzzleModel::Init() {
    const std::int32_t targetCount = PuzzleParameter.PuzzleTargetCount;
    const std::int32_t limitTime = PuzzleParameter.PuzzleLimitTime;
    const std::int32_t stageId = PuzzleParameter.Id;
    const auto& master = MasterData::Instance().Master();
    _stageMaster = RowById(master.SpotStage, stageId);
    // Leaving here keeps the result null and the state UnInitialized, in which taps, StartGame,
    // UseBooster and Pause do nothing.
    if (!_stageMaster) {
        engine::Log::Error("TutorialPuzzleModel: stage " + std::to_string(stageId) + " has no master row");
        return;
    }
    _puzzleTimer = PuzzleTimer();
    _state = PuzzleGameState::NotStart;
    _puzzleTimer.Init(limitTime);

    UserSave& user = *UserManager::Instance().User;
    _result = std::make_shared<PuzzleResult>(stageId, *user.Profile, *user.Character);

    // A row that dropped once does not drop again in this game.
    Nimbel::LootBox::Table drops;
    for (const auto& row : MasterData::GetSpotStageDropGroup(*_stageMaster))
        drops.push_back({row->id, row->drop_percent});
    _dropItemBox.emplace(std::move(drops), Nimbel::LootBox::TableType::IndividualPercent,
                         Nimbel::LootBox::StockType::Limited);

    _puzzleAssetBundle.LoadAssetBundle(PuzzleParameter.BackGroundId, PuzzleParameter.LevelId, true);
    _targetModel.Init(_puzzleAssetBundle.GetPuzzleTargetList(), targetCount, false, PuzzleModeType::Word);

    // Listeners get the model only after its state, result and targets are in place. The clock's
    // first reading follows the announcement, so a listener that subscribes on OnInit still
    // receives it.
    _onInit.OnNext(this);
    _onInit.OnCompleted();
    _eventProperty.UpdateTime(_puzzleTimer.RemainingSec());
}

// Compares slot by slot, so the guided items must come first and in the same order; a rule of
// another type passes. Guided items 1, 2, 3 fit a stage showing 1, 2, 3, but not one cut to two
// targets, whose third slot holds no 3.
bool TutorialPuzzleModel::GuidedTargetsFit(const TutorialPuzzleRule& rule) const {
    const auto* first = dynamic_cast<const TutorialPuzzleRule1*>(&rule);
    if (!first) return true;
    const auto& subjects = SubjectList();
    for (std::size_t i = 0; i < TutorialPuzzleRule1::GuidedItemCount; ++i) {
        // An empty slot holds 0 as well, so a guided id of 0 must not count as a match.
        const std::int32_t id = first->GuidedItemId(i);
        if (id == 0 || i >= subjects.size() || subjects[i] != id) return false;
    }
    return true;
}

// The old subscription goes first, as it may belong to the plain rule destroyed just below. A
// component of another type is treated like null. A first-stage rule must know its guided ids by
// now, because GuidedTargetsFit asks for them here.
void TutorialPuzzleModel::InitRule(engine::Component* component) {
    _ruleSubscription.Dispose();
    _sceneRule = nullptr;
    _plainRule.reset();
    auto* rule = dynamic_cast<TutorialPuzzleRule*>(component);
    const std::string stage = "TutorialPuzzleModel: stage " + std::to_string(PuzzleParameter.Id);
    if (!rule) {
        engine::Log::Warning(stage + " has no rule " + std::to_string(PuzzleParameter.TutorialPuzzleRule) +
                             "; it plays by the plain rule");
    } else if (!GuidedTargetsFit(*rule)) {
        // The first rule would wait for a target that never shows.
        engine::Log::Warning(stage + " lacks the three guided targets of rule 1; it plays by the plain rule");
        rule = nullptr;
    }
    if (rule) {
        _sceneRule = rule;
    } else {
        _plainRule = std::make_unique<TutorialPlainRule>();
        rule = _plainRule.get();
    }
    // The stock is copied once; from here on UseBooster counts it down in the model.
    _hintCount = rule->HintCount();
    _extendTimeCount = rule->ExtendTimeCount();
    _ruleSubscription = rule->OnUpdateStage().Subscribe([this] { SendBoosterStates(); });
    if (rule->HideTime()) _eventProperty.HideTime();
    SendBoosterUpdate(BoosterType::Hint, _hintCount, EnableUseBoosterItem(BoosterType::Hint), 0);
    SendBoosterUpdate(BoosterType::ExtendTime, _extendTimeCount, true, 0);
}

void TutorialPuzzleModel::StartGame() {
    if (_state != PuzzleGameState::NotStart) return;
    _state = PuzzleGameState::Playing;
    if (TutorialPuzzleRule* rule = Rule()) rule->OnStart();
}

void TutorialPuzzleModel::UpdateModel() {
    UpdateModel(engine::Engine::Instance().GetTime().DeltaTime());
}

// The win is tested before the clock, so finding the last target in the frame in which time runs
// out still wins. UpdateTime precedes both, so a hint on that last target is still ended and
// announced.
void TutorialPuzzleModel::UpdateModel(float deltaTime) {
    TutorialPuzzleRule* rule = Rule();
    if (!rule) return;
    switch (_state) {
        case PuzzleGameState::Playing:
            UpdateTime(deltaTime);
            if (_targetModel.IsFoundAllTarget()) {
                GetClearReward();
                _state = PuzzleGameState::WinWaitUntilEndAnimation;
                // Returning here leaves this frame's time out of the wait: at 0.25 s a frame, the
                // 1.8 s end on the eighth frame after this one.
                _puzzleTimer.SetWaitTime(WinWaitSeconds);
                return;
            }
            // A clock that stands never runs out, whatever it started at.
            if (rule->HasTimeLimit() && _puzzleTimer.RemainingSec() <= 0) TimeOut();
            break;
        case PuzzleGameState::WinWaitUntilEndAnimation:
            if (std::isfinite(deltaTime)) _puzzleTimer.UpdateWait(deltaTime);
            if (!_puzzleTimer.IsWaiting()) {
                _state = PuzzleGameState::Win;
                Win();
            }
            break;
        default:
            break;
    }
}

// Needs a rule, which UpdateModel has checked. Running hints age before new glows are added, so a
// fresh glow keeps its whole duration in its first frame.
void TutorialPuzzleModel::UpdateTime(float deltaTime) {
    TutorialPuzzleRule& rule = *Rule();
    if (rule.HasTimeLimit()) _puzzleTimer.UpdateTime(deltaTime);
    UpdateHint(PuzzleTimer::ToWholeMilliSec(deltaTime));
    _eventProperty.UpdateTime(_puzzleTimer.RemainingSec());
    if (rule.EnableHelper() && std::isfinite(deltaTime) && deltaTime > 0) rule.UpdateTime(deltaTime);
    if (rule.NeedHelp()) {
        StartHelperGlows();
        // The timer restarts even if no glow could start, so the next attempt comes a full period
        // later.
        rule.ResetHelpTimer();
    }
}

// Glows share the active list with hints, so they block the hint button and end through UpdateHint
// in the same way. With items 1, 2, 3, 4 on show and a hint running on 3, glows start for 1, 2 and
// 4.
void TutorialPuzzleModel::StartHelperGlows() {
    constexpr std::int32_t glowMilliSec = TutorialPuzzleRule::HelpSec * PuzzleTimer::ToMilliSec;
    const auto& subjects = SubjectList();
    bool started = false;
    for (std::size_t slot = 0; slot < subjects.size(); ++slot) {
        const std::int32_t id = subjects[slot];
        if (id == 0 || std::ranges::find(_activeHints, id, &PuzzleActiveHint::Id) != _activeHints.end())
            continue;
        _activeHints.emplace_back(id, static_cast<std::int32_t>(slot), glowMilliSec, 0);
        _eventProperty.StartTutorialHelper(id);
        started = true;
    }
    // The hint button waits for the glows, as it waits for a hint.
    if (started)
        SendBoosterUpdate(BoosterType::Hint, _hintCount, EnableUseBoosterItem(BoosterType::Hint),
                          GetRemainBoosterTime(BoosterType::Hint));
}

// Works in two passes, since erasing inside the loop would break its iteration. The button is
// enabled again only when the last entry goes, so a hint that ends among running glows sends no
// booster update.
void TutorialPuzzleModel::UpdateHint(std::int32_t deltaTimeMilliSec) {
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
    if (_activeHints.empty()) SendBoosterUpdate(BoosterType::Hint, _hintCount, true, 0);
}

// Lose is set before the window opens, because the callback accepts an answer only in that state.
// Without a dialog service nobody could answer, so the game leaves for the title.
void TutorialPuzzleModel::TimeOut() {
    _state = PuzzleGameState::Lose;
    puzzle::IPuzzleDialogs* dialogs = puzzle::PuzzleServices::Dialogs.Get();
    if (dialogs)
        dialogs->OpenTimeUpDialog(_result->DroppedItems(), _extendTimeCount, 0,
                                  WhileAlive([this](UIDialogResult answer) {
                                      // Once a first Ok has resumed play, a repeated answer must
                                      // not spend another extension.
                                      if (_state != PuzzleGameState::Lose) return;
                                      if (answer != UIDialogResult::Ok) {
                                          SceneTransitionManager::Instance().TransitionToTitle();
                                          return;
                                      }
                                      // UseBooster does nothing outside Playing, so the state has
                                      // to change before the call.
                                      _state = PuzzleGameState::Playing;
                                      UseBooster(BoosterType::ExtendTime);
                                      _eventProperty.Restart();
                                  }));
    _eventProperty.TimeUp();
    if (!dialogs) SceneTransitionManager::Instance().TransitionToTitle();
}

void TutorialPuzzleModel::GetClearReward() {
    const TutorialPuzzleRule& rule = *Rule();
    PuzzleResult& result = *_result;
    result.ClearedAt = Nimbel::DateUtil::UnixTimeNow();
    result.ShowPresentTutorial = rule.ShowPresentTutorial();
    // The present is the result screen's to show; the resident's record never gets it.
    CharacterSaveData after = result.TargetCharacter.Clone();
    if (result.ShowPresentTutorial) after.AddPresent(1);
    result.SetResult(1, 1, std::move(after));
}

void TutorialPuzzleModel::Win() {
    if (auto* dialogs = puzzle::PuzzleServices::Dialogs.Get()) dialogs->OpenResult(_result);
}

// Takes the first hit item that is on show: with 1, 2, 3 on show, hits of 7, 2, 1 find item 2 in
// slot 1. The rule is asked before the target is taken, so its refusal leaves targets, drops and
// events as they were.
void TutorialPuzzleModel::TouchScreen(const PuzzleTouchData& touchData) {
    if (_state == PuzzleGameState::UnInitialized) return;
    std::int32_t hit = 0;
    std::int32_t slot = -1;
    for (std::int32_t id : touchData.HitItems) {
        if (_targetModel.IsCurrentSubject(id)) {
            hit = id;
            slot = _targetModel.GetSubjectIndex(id);
            break;
        }
    }
    if (slot < 0) {
        _eventProperty.MissTap(0);
        return;
    }
    TutorialPuzzleRule* rule = Rule();
    if (!rule || !rule->OnTouchedItem(hit)) return;

    PuzzleFoundEvent found;
    found.NewItemId = _targetModel.FoundTarget(slot);
    if (rule->EnableDrop() && _dropItemBox) {
        const auto& master = MasterData::Instance().Master();
        for (std::int32_t rowId : _dropItemBox->Draw()) {
            const auto row = RowById(master.SpotDropGroup, rowId);
            if (!row) continue;
            const ItemData item =
                Nimbel::ExtensionMethod::ToItemData(RowById(master.Item, row->drop_item_id), row->drop_count);
            _result->AddDroppedItem(item);
            found.DroppedItems.push_back(item);
        }
    }
    const auto hint = std::ranges::find_if(
        _activeHints, [hit](const PuzzleActiveHint& h) { return h.Id() == hit && !h.IsFinished(); });
    // The hint is only marked here; the next UpdateHint announces its end and removes it, and
    // until then the hint button stays blocked.
    if (hint != _activeHints.end()) hint->Finish();
    found.FoundItemId = hit;
    found.SubjectIndex = slot;
    found.Progress = _targetModel.GetProgress();
    _eventProperty.FoundItem(found);
}

// A booster type that the rule forbids, or that has no stock here, leaves the count pointer null
// and ends the call. The effect runs before the update is sent, so a hint's update already reports
// the button as blocked and the hint's seconds.
void TutorialPuzzleModel::UseBooster(BoosterType type) {
    if (_state != PuzzleGameState::Playing) return;
    TutorialPuzzleRule* rule = Rule();
    if (!rule) return;
    std::int32_t* count = nullptr;
    if (type == BoosterType::Hint && rule->EnableBoosterHint()) count = &_hintCount;
    if (type == BoosterType::ExtendTime && rule->EnableBoosterExtendTime()) count = &_extendTimeCount;
    if (!count || !EnableUseBoosterItem(type)) return;
    const std::int32_t before = *count;
    if (type == BoosterType::Hint)
        UseHint();
    else
        UseExtendTime();
    *count = before - 1;
    SendBoosterUpdate(type, before - 1, EnableUseBoosterItem(type), GetRemainBoosterTime(type));
    rule->OnUseBooster();
}

void TutorialPuzzleModel::UseHint() {
    const std::int32_t milliSec = MasterData::Instance().Setting()->booster_hint_ms;
    const auto& subjects = SubjectList();
    const std::int32_t index = Rule()->HintItemIndex();
    const std::int32_t target = index >= 0 && static_cast<std::size_t>(index) < subjects.size()
                                    ? subjects[static_cast<std::size_t>(index)]
                                    : 0;
    if (std::ranges::find(_activeHints, target, &PuzzleActiveHint::Id) == _activeHints.end())
        _activeHints.emplace_back(target, index, milliSec, 0);
    _eventProperty.StartHint(target);
}

void TutorialPuzzleModel::UseExtendTime() {
    const std::int32_t seconds = MasterData::Instance().Setting()->booster_extend_sec;
    _puzzleTimer.AddTime(seconds);
    _eventProperty.ExtendTime(seconds);
}

void TutorialPuzzleModel::Pause() {
    TutorialPuzzleRule* rule = Rule();
    if (!rule || !rule->EnablePause() || _state != PuzzleGameState::Playing) return;
    puzzle::IPuzzleDialogs* dialogs = puzzle::PuzzleServices::Dialogs.Get();
    if (!dialogs) return;
    _state = PuzzleGameState::Pause;
    dialogs->OpenPauseWindow(WhileAlive([this](bool restart) {
        if (_state != PuzzleGameState::Pause) return;
        if (restart) {
            _state = PuzzleGameState::Playing;
            _eventProperty.Pause(false);
            return;
        }
        // The state stays Pause while the player is asked. Cancel is the answer that leaves for
        // the home scene; after another one the pause window can still resume the game, as its
        // callback accepts calls while the state is Pause.
        if (auto* giveUp = puzzle::PuzzleServices::Dialogs.Get())
            giveUp->OpenGiveUpDialog(
                _result->DroppedItems(), 0, WhileAlive([this](UIDialogResult answer) {
                    // Anything but the confirmation leaves the pause window on top.
                    if (answer == UIDialogResult::Cancel && _state == PuzzleGameState::Pause)
                        SceneTransitionManager::Instance().TransitionToScene(SceneType::Home);
                }));
    }));
    _eventProperty.Pause(true);
}

bool TutorialPuzzleModel::EnableUseBoosterItem(BoosterType type) const {
    return type != BoosterType::Hint || _activeHints.empty();
}

// The fraction of a second is dropped: 5000 ms gives 5 and 4999 ms gives 4.
std::int32_t TutorialPuzzleModel::GetRemainBoosterTime(BoosterType type) const {
    if (type != BoosterType::Hint) return 0;
    std::int32_t longest = 0;
    for (const auto& hint : _activeHints) longest = std::max(longest, hint.RemainingTime());
    return static_cast<std::int32_t>(PuzzleTimer::ToSec * static_cast<float>(longest));
}

void TutorialPuzzleModel::SendBoosterUpdate(BoosterType type, std::int32_t count, bool enable,
                                            std::int32_t time) {
    _eventProperty.UpdateBooster(BoosterInfo{.Type = type, .Count = count, .Enable = enable, .Time = time});
}

void TutorialPuzzleModel::SendBoosterStates() {
    SendBoosterUpdate(BoosterType::Hint, _hintCount, EnableUseBoosterItem(BoosterType::Hint),
                      GetRemainBoosterTime(BoosterType::Hint));
    SendBoosterUpdate(BoosterType::ExtendTime, _extendTimeCount, true, 0);
}
